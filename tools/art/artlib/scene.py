"""Scene reset and output paths shared by every art script."""
import os
import sys

import bpy

FPS = 30


def reset():
    """Starts from an empty scene so every run builds the same file."""
    bpy.ops.wm.read_factory_settings(use_empty=True)
    scene = bpy.context.scene
    scene.render.fps = FPS
    scene.frame_start = 1
    scene.frame_end = 1
    return scene


def assets_dir(*parts):
    """The repository's assets/ folder (or a sub-folder), created on demand."""
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.normpath(os.path.join(here, "..", "..", "..", "assets", *parts))
    os.makedirs(root, exist_ok=True)
    return root


def script_args():
    """Arguments after Blender's `--` separator."""
    argv = sys.argv
    return argv[argv.index("--") + 1:] if "--" in argv else []


def link(obj):
    bpy.context.scene.collection.objects.link(obj)
    return obj
