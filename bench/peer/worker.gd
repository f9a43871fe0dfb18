# One node's share of the work: the same few lines the engine's PeerWorker behaviour runs.
extends Spatial

var angle = 0.0
var speed = 0.0

func _ready():
	speed = 30.0 + get_index() % 7

func _process(delta):
	angle += speed * delta
	if angle > 360.0:
		angle -= 360.0

func _physics_process(delta):
	speed = speed * 0.999 + 0.03 * delta
