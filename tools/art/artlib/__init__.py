"""Helpers shared by the art scripts: low-poly mesh building, rigs, clips, export and pictures."""
