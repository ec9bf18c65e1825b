#!/usr/bin/python3
"""Draws the page's icons from the park's own art: the Christmas tree of scripts/art/models.py,
seen from the front, on the page's red with a heap of snow. Writes icon-192.png, icon-512.png
and their maskable forms (the tree inside the middle 80%, the red to the edges) into OUT.

    icons.py OUT"""
import pathlib
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / 'scripts' / 'art'))
import models  # noqa: E402

RED = (0xb3, 0x14, 0x1c)
SUPER = 4  # drawn this many times larger, then scaled down smooth


def rgb(color):
    return tuple(round(255 * c) for c in color[:3])


def draw(size, fill):
    """The icon at `size` pixels, the tree and snow taking `fill` of its height."""
    big = size * SUPER
    image = Image.new('RGB', (big, big), RED)
    d = ImageDraw.Draw(image)
    m = models.Model('Icon')
    models.tree(m, 0, 0, 0, height=4.0)
    top, bottom = 4.5, -0.3  # world units shown, the star to the snow
    unit = big * fill / (top - bottom)
    mid_y = big * (1 - fill) / 2

    def at(x, y):
        return big / 2 + x * unit, mid_y + (top - y) * unit

    snow = rgb(models.SNOW)
    cx, cy = at(0, 0)
    d.ellipse([cx - 1.9 * unit, cy - 0.35 * unit, cx + 1.9 * unit, cy + 0.3 * unit], fill=snow)
    # Far parts first: the camera looks along +z.
    parts = sorted(m.parts, key=lambda p: -p['position'][2])
    for p in parts:
        (x, y, _), (sx, sy, _) = p['position'], p['scale']
        mesh = p['components'][0]['fields']
        color, shape = rgb(mesh['color']), mesh['shape']
        left, top_ = at(x - sx / 2, y + sy / 2)
        right, low = at(x + sx / 2, y - sy / 2)
        if shape == 'Cone':
            d.polygon([(left, low), (right, low), ((left + right) / 2, top_)], fill=color)
        elif shape == 'Cylinder':
            d.rectangle([left, top_, right, low], fill=color)
        elif shape == 'Torus':  # a ring of snow seen from a little above
            d.ellipse([left, top_ + (low - top_) * 0.3, right, low], fill=color)
        elif shape == 'Sphere':
            d.ellipse([left, top_, right, low], fill=color)
    return image.resize((size, size), Image.LANCZOS)


def save(image, path):
    # A palette of 48 colours holds the flat shapes and their smoothed edges: a quarter of the
    # full-colour file's bytes, and no difference to see. zopflipng then tries every row filter
    # and packs the pixels with zopfli, losslessly: a tenth smaller again.
    with tempfile.NamedTemporaryFile(suffix='.png') as plain:
        image.quantize(48, method=Image.Quantize.FASTOCTREE, dither=Image.Dither.NONE).save(
            plain.name, 'PNG')
        subprocess.run(['zopflipng', '-m', '-y', plain.name, str(path)],
                       capture_output=True, check=True)


out = pathlib.Path(sys.argv[1])
for size in (192, 512):
    save(draw(size, 0.82), out / f'icon-{size}.png')
    save(draw(size, 0.62), out / f'icon-maskable-{size}.png')
