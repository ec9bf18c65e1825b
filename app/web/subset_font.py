#!/usr/bin/python3
"""Writes the page's font: DejaVu Sans cut down to the characters the game can show (printable
ASCII, for names and numbers, and every character of the scenes, of the strings table of every
language and of the game's sources), with
no hinting, substitutions or formula tables, which stb_truetype does not use.

    subset_font.py FONT OUT SOURCE_DIR"""
import logging
import pathlib
import sys

from fontTools import subset

logging.getLogger('fontTools').setLevel(logging.ERROR)  # tables it drops are no loss here

font, out, source = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
files = list((source / 'scenes').rglob('*.json'))
for folder in ('game', 'ads', 'sdk', 'app', 'engine'):
    files += (source / folder).rglob('*.cpp')
chars = {chr(c) for c in range(0x20, 0x7f)}
for f in files:
    # The no-break space keeps French punctuation on its word's line.
    chars |= {c for c in f.read_text(encoding='utf-8') if c.isprintable() or c == '\u00a0'}

options = subset.Options()
options.hinting = False
options.desubroutinize = True
options.drop_tables += ['GSUB', 'MATH']  # ligatures and formula layout: stb_truetype reads neither
loaded = subset.load_font(font, options)
cutter = subset.Subsetter(options)
cutter.populate(text=''.join(sorted(chars)))
cutter.subset(loaded)
subset.save_font(loaded, out, options)
