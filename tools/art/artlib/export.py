"""glTF binary export with the settings every asset shares."""
import bpy


def glb(path, animations=True, extras=False):
    """extras: objects' custom properties go out as their nodes' extras (a piece's offset)."""
    bpy.context.scene.frame_set(1)
    bpy.ops.export_scene.gltf(
        filepath=path,
        export_format='GLB',
        export_yup=True,
        export_apply=False,
        export_colors=True,
        export_normals=True,
        export_texcoords=True,
        export_materials='EXPORT',
        export_skins=animations,
        export_animations=animations,
        export_nla_strips=True,
        export_force_sampling=True,
        export_optimize_animation_size=True,
        export_current_frame=False,
        export_extras=extras,
        export_cameras=False,
        export_lights=False,
    )
    print("wrote", path)
