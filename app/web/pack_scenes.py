#!/usr/bin/python3
"""Copies the scenes into the page's data folder, each JSON file without the whitespace that lays
it out for people (a sixth less to download), each picture that is opaque throughout without its
alpha channel (the same pixels, a sixth fewer bytes); the other files as they are.

    pack_scenes.py SCENES OUT

The strings tables (strings/LANGUAGE.json) go the same way, into the same subfolder."""
import json
import pathlib
import shutil
import sys

from PIL import Image

source, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
shutil.rmtree(out, ignore_errors=True)
out.mkdir(parents=True)
(out / 'strings').mkdir()
for f in sorted([*source.iterdir(), *(source / 'strings').glob('*.json')]):
    to = out / f.relative_to(source)
    if f.suffix == '.json':
        with open(f, encoding='utf-8') as read:
            data = json.load(read)
        with open(to, 'w', encoding='utf-8') as write:
            json.dump(data, write, ensure_ascii=False, separators=(',', ':'))
    elif f.suffix == '.png':
        with Image.open(f) as image:  # an alpha channel opaque throughout is left out
            if image.mode == 'RGBA' and image.getextrema()[3] == (255, 255):
                image.convert('RGB').save(to, optimize=True)
            else:
                shutil.copy(f, to)
    elif f.is_file() and f.suffix != '.h':  # SceneIndex.h is for the code
        shutil.copy(f, to)
