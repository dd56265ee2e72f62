"""Models made of separately animated parts (guns, the grenade): node animation, no skin.

A model is a root part named after the model plus child parts, each its own mesh, with its
pivot where it turns. Clips key the parts' transforms and go on NLA tracks of the clip's name,
which the exporter merges into one animation per name.
"""
import math

import bpy
from mathutils import Vector

from . import scene
from .mesh import MeshBuilder


class PartModel:
    def __init__(self, name):
        self.name = name
        self.builders = {}
        self.pivots = {}
        self.markers = {}
        self.objects = {}

    def part(self, name, pivot=(0, 0, 0)):
        """The builder of a part (created on first use); geometry is given in model space."""
        if name not in self.builders:
            self.builders[name] = MeshBuilder()
            self.pivots[name] = Vector(pivot)
        return self.builders[name]

    def marker(self, name, location):
        """An empty node the game can find, e.g. the muzzle's tip."""
        self.markers[name] = Vector(location)

    def triangles(self):
        return sum(b.triangles() for b in self.builders.values())

    def build(self):
        root_name = self.name
        for name, mb in self.builders.items():
            pivot = self.pivots[name]
            mb.verts = [tuple(Vector(v) - pivot) for v in mb.verts]
            obj = scene.link(mb.build(name))
            obj.location = pivot
            obj.rotation_mode = 'XYZ'
            self.objects[name] = obj
        root = self.objects[root_name]
        for name, obj in self.objects.items():
            if name != root_name:
                obj.parent = root
                obj.location = self.pivots[name] - self.pivots[root_name]
        for name, loc in self.markers.items():
            empty = scene.link(bpy.data.objects.new(name, None))
            empty.parent = root
            empty.location = loc - self.pivots[root_name]
        return self

    def clip(self, clip_name, keys):
        """keys: {part: [(frame, (dx, dy, dz), (rx, ry, rz) degrees)]}, offsets from rest."""
        first = min(f for frames in keys.values() for f, _, _ in frames)
        last = max(f for frames in keys.values() for f, _, _ in frames)
        still = [(first, (0, 0, 0), (0, 0, 0)), (last, (0, 0, 0), (0, 0, 0))]
        # Every part is keyed in every clip so no part keeps another clip's pose.
        keys = {part: keys.get(part, still) for part in self.objects}
        for part, frames in keys.items():
            obj = self.objects[part]
            rest_loc = obj.location.copy()
            ad = obj.animation_data or obj.animation_data_create()
            act = bpy.data.actions.new("%s_%s" % (clip_name, part))
            ad.action = act
            for frame, loc, rot in frames:
                obj.location = rest_loc + Vector(loc)
                obj.rotation_euler = tuple(math.radians(a) for a in rot)
                # Keys are numbered from 1 as written; the clip itself starts at time 0.
                obj.keyframe_insert("location", frame=frame - 1)
                obj.keyframe_insert("rotation_euler", frame=frame - 1)
            track = ad.nla_tracks.new()
            track.name = clip_name
            track.strips.new(clip_name, int(act.frame_range[0]), act)
            ad.action = None
            obj.location = rest_loc
            obj.rotation_euler = (0, 0, 0)
