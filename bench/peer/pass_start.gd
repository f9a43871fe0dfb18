# First child of the root: its callbacks run before every worker's, so it notes the time.
extends Node

var started = 0

func _process(_delta):
	started = OS.get_ticks_usec()

func _physics_process(_delta):
	started = OS.get_ticks_usec()
