"""A small builder for flat-shaded, vertex-coloured low-poly meshes.

Every part is a closed primitive with its own vertices, coloured as a whole and bound to one
bone (rig.skin then softens the ends that meet a joint), so a character reads at phone size.
Coordinates are Blender's: z up, a character faces -y.
"""
import math

import bpy
from mathutils import Matrix, Vector


def srgb(hex_colour):
    """A '#rrggbb' colour as linear floats (vertex colours are stored linear)."""
    h = hex_colour.lstrip("#")
    out = []
    for i in (0, 2, 4):
        c = int(h[i:i + 2], 16) / 255.0
        out.append(c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4)
    return tuple(out) + (1.0,)


def shown(hex_colour):
    """The colour to give a part so that it shows on screen as hex_colour does on a plain shape:
    the game draws vertex colours as stored (linear), a shape's own colour as written."""
    h = hex_colour.lstrip("#")
    out = []
    for i in (0, 2, 4):
        c = int(h[i:i + 2], 16) / 255.0
        c = c * 12.92 if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055
        out.append(min(255, int(round(c * 255))))
    return "#%02x%02x%02x" % tuple(out)


def shade(hex_colour, factor):
    """The same hue, lighter (factor > 1) or darker (< 1), still as '#rrggbb'."""
    h = hex_colour.lstrip("#")
    rgb = [min(255, max(0, int(int(h[i:i + 2], 16) * factor))) for i in (0, 2, 4)]
    return "#%02x%02x%02x" % tuple(rgb)


def mix(a, b, t):
    """'#rrggbb' a blended toward b by t (0..1)."""
    ca = [int(a.lstrip("#")[i:i + 2], 16) for i in (0, 2, 4)]
    cb = [int(b.lstrip("#")[i:i + 2], 16) for i in (0, 2, 4)]
    return "#%02x%02x%02x" % tuple(int(x + (y - x) * t) for x, y in zip(ca, cb))


def _frame(p0, p1):
    """A rotation whose z axis runs from p0 to p1."""
    axis = (Vector(p1) - Vector(p0))
    z = axis.normalized()
    helper = Vector((0, 0, 1)) if abs(z.z) < 0.9 else Vector((0, 1, 0))
    x = helper.cross(z).normalized()
    y = z.cross(x)
    return Matrix((x, y, z)).transposed(), axis.length


class MeshBuilder:
    def __init__(self):
        self.verts = []
        self.faces = []
        self.face_colours = []
        self.vert_bones = []

    def triangles(self):
        return sum(len(f) - 2 for f in self.faces)

    def add(self, verts, faces, colour, bone=None, matrix=None):
        """Adds a closed part; faces index into verts and are wound counter-clockwise outside."""
        base = len(self.verts)
        m = matrix or Matrix.Identity(4)
        col = srgb(colour) if isinstance(colour, str) else colour
        for v in verts:
            self.verts.append(tuple(m @ Vector(v)))
            self.vert_bones.append(bone)
        for f in faces:
            self.faces.append(tuple(base + i for i in f))
            self.face_colours.append(col)
        return self

    def box(self, center, size, colour, bone=None, taper=(1.0, 1.0), rot=(0, 0, 0), shift=(0, 0)):
        """A box; taper scales the top face in x and y, shift moves the top face (for wedges)."""
        sx, sy, sz = (s / 2 for s in size)
        tx, ty = taper
        verts = []
        for z in (-sz, sz):
            fx, fy = (tx, ty) if z > 0 else (1.0, 1.0)
            ox, oy = shift if z > 0 else (0, 0)
            for x, y in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                verts.append((x * sx * fx + ox, y * sy * fy + oy, z))
        faces = [(0, 3, 2, 1), (4, 5, 6, 7), (0, 1, 5, 4), (1, 2, 6, 5), (2, 3, 7, 6), (3, 0, 4, 7)]
        m = Matrix.Translation(center) @ _euler(rot)
        return self.add(verts, faces, colour, bone, m)

    def cylinder(self, p0, p1, r0, colour, bone=None, r1=None, segments=8, caps=True, phase=0.5):
        """A cylinder (or cone when r1 differs) from point p0 to point p1."""
        r1 = r0 if r1 is None else r1
        rot, length = _frame(p0, p1)
        verts = []
        for z, r in ((0.0, r0), (length, r1)):
            for i in range(segments):
                a = 2 * math.pi * (i + phase) / segments
                verts.append((r * math.cos(a), r * math.sin(a), z))
        n = segments
        faces = [(i, (i + 1) % n, n + (i + 1) % n, n + i) for i in range(n)]
        if caps:
            faces.append(tuple(reversed(range(n))))
            faces.append(tuple(range(n, 2 * n)))
        m = Matrix.Translation(p0) @ rot.to_4x4()
        return self.add(verts, faces, colour, bone, m)

    def ball(self, center, radius, colour, bone=None, segments=8, rings=5, scale=(1, 1, 1)):
        """A low-poly sphere, squashed by scale."""
        verts = [(0, 0, -1)]
        for j in range(1, rings):
            t = math.pi * j / rings - math.pi / 2
            for i in range(segments):
                a = 2 * math.pi * i / segments
                verts.append((math.cos(t) * math.cos(a), math.cos(t) * math.sin(a), math.sin(t)))
        verts.append((0, 0, 1))
        top = len(verts) - 1
        faces = [(0, 1 + (i + 1) % segments, 1 + i) for i in range(segments)]
        for j in range(rings - 2):
            a0, a1 = 1 + j * segments, 1 + (j + 1) * segments
            for i in range(segments):
                i1 = (i + 1) % segments
                faces.append((a0 + i, a0 + i1, a1 + i1, a1 + i))
        last = 1 + (rings - 2) * segments
        faces += [(last + i, last + (i + 1) % segments, top) for i in range(segments)]
        verts = [(v[0] * radius * scale[0], v[1] * radius * scale[1], v[2] * radius * scale[2]) for v in verts]
        return self.add(verts, faces, colour, bone, Matrix.Translation(center))

    def build(self, name):
        """A Blender mesh object, flat shaded, with a vertex colour layer and bone groups."""
        me = bpy.data.meshes.new(name)
        me.from_pydata(self.verts, [], self.faces)
        me.validate()
        # Parts share no vertices, so a colour per vertex is a colour per part.
        layer = me.color_attributes.new("Col", 'FLOAT_COLOR', 'POINT')
        for poly, col in zip(me.polygons, self.face_colours):
            poly.use_smooth = False
            for vi in poly.vertices:
                layer.data[vi].color = col
        me.color_attributes.active_color = layer
        me.color_attributes.render_color_index = 0
        me.materials.append(palette_material())
        obj = bpy.data.objects.new(name, me)
        groups = {}
        for i, bone in enumerate(self.vert_bones):
            if bone is None:
                continue
            if bone not in groups:
                groups[bone] = obj.vertex_groups.new(name=bone)
            groups[bone].add([i], 1.0, 'REPLACE')
        return obj


def _euler(rot):
    from mathutils import Euler
    return Euler(tuple(math.radians(a) for a in rot)).to_matrix().to_4x4()


def palette_material():
    """One shared material: white base colour times the vertex colours, rough, not metallic."""
    mat = bpy.data.materials.get("VertexColour")
    if mat:
        return mat
    mat = bpy.data.materials.new("VertexColour")
    mat.use_nodes = True
    nodes = mat.node_tree.nodes
    bsdf = nodes["Principled BSDF"]
    attr = nodes.new("ShaderNodeVertexColor")
    attr.layer_name = "Col"
    mat.node_tree.links.new(attr.outputs["Color"], bsdf.inputs["Base Color"])
    bsdf.inputs["Roughness"].default_value = 0.8
    bsdf.inputs["Specular"].default_value = 0.2
    return mat
