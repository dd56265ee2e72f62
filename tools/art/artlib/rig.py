"""Armatures, skinning softened at the joints, and keyed clips.

Poses are written in the armature's rest axes (x = the character's left, -y = forward, z = up):
a rotation is the bone's turn relative to its parent, about those axes, in degrees, so the same
numbers mean the same motion for every bone however it points.
"""
import math

import bpy
from mathutils import Euler, Matrix, Quaternion, Vector

from . import scene


def armature(name, bones):
    """bones: list of (name, head, tail, parent or None). Returns the armature object."""
    data = bpy.data.armatures.new(name)
    obj = scene.link(bpy.data.objects.new(name, data))
    bpy.context.view_layer.objects.active = obj
    bpy.ops.object.mode_set(mode='EDIT')
    for bname, head, tail, parent in bones:
        eb = data.edit_bones.new(bname)
        eb.head, eb.tail = head, tail
        eb.roll = 0.0
        if parent:
            eb.parent = data.edit_bones[parent]
    bpy.ops.object.mode_set(mode='OBJECT')
    for pb in obj.pose.bones:
        pb.rotation_mode = 'QUATERNION'
    return obj


def skin(mesh_obj, arm_obj, rigid=("Weapon", "Muzzle")):
    """Binds a mesh whose vertex groups are named after bones, softened at the joints."""
    scene.link(mesh_obj)
    mesh_obj.parent = arm_obj
    mod = mesh_obj.modifiers.new("Armature", 'ARMATURE')
    mod.object = arm_obj
    smooth_joints(mesh_obj, arm_obj, rigid)
    return mesh_obj


def smooth_joints(mesh_obj, arm_obj, rigid=(), reach=0.07):
    """A part's vertices near where its bone starts share weight with the parent bone: half at
    the joint (and just before it), fading to none `reach` metres (at most a third of the bone)
    along it. Elbows,
    knees and the neck then bend as a crease instead of two rigid blocks meeting at a hinge.
    Bones in `rigid` (a carried rifle) and their parts stay rigid."""
    bones = arm_obj.data.bones
    names = {g.index: g.name for g in mesh_obj.vertex_groups}
    for v in mesh_obj.data.vertices:
        if len(v.groups) != 1:
            continue
        bone = bones.get(names[v.groups[0].group])
        if bone is None or bone.parent is None or bone.name in rigid:
            continue
        axis = bone.tail_local - bone.head_local
        if axis.length < 1e-6:
            continue
        along = (v.co - bone.head_local).dot(axis.normalized())
        r = min(reach, axis.length / 3.0)
        if along >= r or along <= -r:  # far from the joint (or a part reaching back past it)
            continue
        share = 0.5 * (1.0 - max(along, 0.0) / r)
        parent = mesh_obj.vertex_groups.get(bone.parent.name) or mesh_obj.vertex_groups.new(name=bone.parent.name)
        mesh_obj.vertex_groups[bone.name].add([v.index], 1.0 - share, 'REPLACE')
        parent.add([v.index], share, 'REPLACE')


def _rest(arm_obj, bone):
    return arm_obj.data.bones[bone].matrix_local.to_3x3()


def key_pose(arm_obj, frame, pose, previous=None):
    """Keys every bone at a frame: listed bones get (rot, loc) in rest axes, others rest."""
    for pb in arm_obj.pose.bones:
        rot, loc = pose.get(pb.name, ((0, 0, 0), (0, 0, 0)))
        rest = _rest(arm_obj, pb.name)
        if isinstance(rot, Quaternion):
            world = rot.to_matrix()
        else:
            world = Euler(tuple(math.radians(a) for a in rot), 'XYZ').to_matrix()
        q = (rest.inverted() @ world @ rest).to_quaternion()
        if previous is not None and pb.name in previous:
            q.make_compatible(previous[pb.name])
        if previous is not None:
            previous[pb.name] = q.copy()
        pb.rotation_quaternion = q
        pb.location = rest.inverted() @ Vector(loc)
        pb.keyframe_insert("rotation_quaternion", frame=frame)
        pb.keyframe_insert("location", frame=frame)


def clip(arm_obj, name, keys):
    """A named clip from [(frame, pose)], kept on its own NLA track so it exports as itself."""
    ad = arm_obj.animation_data or arm_obj.animation_data_create()
    act = bpy.data.actions.new(name)
    ad.action = act
    previous = {}
    # Keys are numbered from 1 as written; the clip itself starts at time 0.
    for frame, pose in keys:
        key_pose(arm_obj, frame - 1, pose, previous)
    track = ad.nla_tracks.new()
    track.name = name
    strip = track.strips.new(name, int(act.frame_range[0]), act)
    strip.name = name
    ad.action = None
    return act


def rest_pose(arm_obj):
    for pb in arm_obj.pose.bones:
        pb.rotation_quaternion = (1, 0, 0, 0)
        pb.location = (0, 0, 0)


def cycle(frames, pose_at):
    """Keys a looping clip: pose_at(phase in [0,1)) sampled at `frames` + 1 evenly spaced keys."""
    return [(1 + round(i * frames / 8), pose_at((i % 8) / 8.0)) for i in range(9)]


def lerp_poses(a, b, t):
    """Blends two poses (dicts of bone -> (rot, loc))."""
    out = {}
    for bone in set(a) | set(b):
        ra, la = a.get(bone, ((0, 0, 0), (0, 0, 0)))
        rb, lb = b.get(bone, ((0, 0, 0), (0, 0, 0)))
        out[bone] = (tuple(x + (y - x) * t for x, y in zip(ra, rb)),
                     tuple(x + (y - x) * t for x, y in zip(la, lb)))
    return out


def two_bone_ik(shoulder, elbow0, wrist0, target, pole, hand_turn=None):
    """Turns of an upper bone, a lower bone and an end bone (relative to their parents, rest
    axes) that put the wrist on target with the elbow bending toward pole; the end bone takes
    the world turn hand_turn (a Quaternion) or keeps its rest orientation."""
    s, e0, w0, t, pole = (Vector(v) for v in (shoulder, elbow0, wrist0, target, pole))
    a, b = (e0 - s).length, (w0 - e0).length
    d = t - s
    dist = min(max(d.length, 1e-4), (a + b) * 0.999)
    d = d.normalized()
    # Elbow on the circle of the two spheres, toward the pole.
    x = (a * a - b * b + dist * dist) / (2 * dist)
    h = math.sqrt(max(a * a - x * x, 0.0))
    side = (pole - s) - d * (pole - s).dot(d)
    side = side.normalized() if side.length > 1e-6 else Vector((0, 0, -1))
    elbow = s + d * x + side * h
    wrist = s + d * dist
    upper = (e0 - s).rotation_difference(elbow - s)
    lower_world = (upper @ (w0 - e0)).rotation_difference(wrist - elbow) @ upper
    lower = upper.inverted() @ lower_world
    hand_world = hand_turn if hand_turn is not None else Quaternion()
    hand = lower_world.inverted() @ hand_world
    return upper, lower, hand
