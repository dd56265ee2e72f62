"""Cycles on the CPU: small, deterministic renders with a transparent background."""
import math
import os
import tempfile

import bpy
import numpy as np
from mathutils import Vector

from . import png


def setup(width, height, samples=24):
    scene = bpy.context.scene
    scene.render.engine = 'CYCLES'
    scene.cycles.device = 'CPU'
    scene.cycles.samples = samples
    scene.cycles.use_denoising = False
    scene.cycles.seed = 7
    scene.cycles.use_adaptive_sampling = False
    scene.cycles.max_bounces = 4
    scene.render.film_transparent = True
    scene.render.resolution_x = width
    scene.render.resolution_y = height
    scene.render.resolution_percentage = 100
    scene.view_settings.view_transform = 'Standard'
    scene.view_settings.look = 'None'
    scene.render.image_settings.file_format = 'PNG'
    scene.render.image_settings.color_mode = 'RGBA'
    if scene.world is None:
        scene.world = bpy.data.worlds.new("World")
    scene.world.use_nodes = True
    bg = scene.world.node_tree.nodes["Background"]
    bg.inputs["Color"].default_value = (0.55, 0.58, 0.62, 1)
    bg.inputs["Strength"].default_value = 0.6
    return scene


def lights(target=(0, 0, 0), scale=1.0):
    """A key, a fill and a rim light around a target."""
    t = Vector(target)
    for name, offset, energy, size in (("Key", (-2, -3, 3), 900, 1.5), ("Fill", (3, -2, 1), 300, 2.0),
                                       ("Rim", (1, 3, 2.5), 600, 1.0)):
        data = bpy.data.lights.new(name, 'AREA')
        data.energy = energy * scale * scale
        data.size = size * scale
        obj = bpy.data.objects.new(name, data)
        obj.location = t + Vector(offset) * scale
        _aim(obj, t)
        bpy.context.scene.collection.objects.link(obj)


def camera(location, target, ortho_scale=None, lens=50):
    data = bpy.data.cameras.new("Camera")
    if ortho_scale:
        data.type = 'ORTHO'
        data.ortho_scale = ortho_scale
    else:
        data.lens = lens
    obj = bpy.data.objects.new("Camera", data)
    obj.location = location
    _aim(obj, Vector(target))
    bpy.context.scene.collection.objects.link(obj)
    bpy.context.scene.camera = obj
    return obj


def _aim(obj, target):
    direction = Vector(target) - obj.location
    obj.rotation_euler = direction.to_track_quat('-Z', 'Y').to_euler()


def pixels():
    """Renders the scene and returns its HxWx4 uint8 pixels, top row first."""
    scene = bpy.context.scene
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "frame.png")
        scene.render.filepath = path
        bpy.ops.render.render(write_still=True)
        img = bpy.data.images.load(path)
        w, h = img.size
        arr = np.array(img.pixels[:], dtype=np.float32).reshape(h, w, 4)[::-1]
        bpy.data.images.remove(img)
    return png.from_float(arr)


def save(path):
    png.write(path, pixels())
