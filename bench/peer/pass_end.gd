# Last child of the root: adds up how long the workers' passes took, and reports when done.
extends Node

const WARM_UP = 30

export var measured_frames = 300

var frames = 0
var passes = [0, 0]
var micros = [0, 0]
var start

func _ready():
	start = get_parent().get_child(0)

func _note(kind):
	if frames >= WARM_UP:
		micros[kind] += OS.get_ticks_usec() - start.started
		passes[kind] += 1

func _physics_process(_delta):
	_note(1)

func _process(_delta):
	_note(0)
	frames += 1
	if frames == WARM_UP + measured_frames:
		var workers = get_parent().get_child_count() - 2
		print("peer workers=%d frame_ns=%f physics_ns=%f" % [workers,
				1000.0 * micros[0] / passes[0] / workers, 1000.0 * micros[1] / passes[1] / workers])
		get_tree().quit()
