#!/usr/bin/python3
"""Writes the page to serve from the built files: the program, its script, its data and the
page's scripts named by a digest of their contents (NAME.<16 hex digits>.EXT, kept by browsers
for a year, app/web/serve.py), the page referring to those names and to their sizes, the
service worker listing this version's files, and beside each file but the icons a gzipped copy.
A file's new contents are a new name, so a browser never mixes the files of two builds.

    stamp.py FROM OUT

FROM holds the built files under their plain names (or named by an older digest, which is
dropped); OUT is emptied of an older version's files first."""
import hashlib
import os
import pathlib
import re
import shutil
import subprocess
import sys

NAMED = ('load.js', 'consent.js', 'xmaspark.js', 'xmaspark.wasm', 'xmaspark.data')
PLAIN = ('manifest.webmanifest', 'icon-192.png', 'icon-512.png', 'icon-maskable-192.png',
         'icon-maskable-512.png')
DIGEST = re.compile(r'\.[0-9a-f]{16}(?=\.[^.]+$)')
REFERENCE = re.compile(r'(\s(?:src|href)=")([^"]+)(")')
SIZE = re.compile(r'(\shref="([^"]+)"[^>]*\sdata-bytes=")\d*(")')


def plain(name):
    return DIGEST.sub('', name)


def found(folder):
    """The files of FROM by their plain names."""
    return {plain(p.name): p for p in folder.iterdir() if p.is_file() and not p.name.endswith('.gz')}


def stamp(source, out):
    files = found(source)
    missing = [n for n in ('index.html',) + NAMED + PLAIN if n not in files]
    if missing:
        sys.exit('stamp.py: %s has no %s' % (source, ', '.join(missing)))
    contents = {n: files[n].read_bytes() for n in NAMED}
    names = {}
    for n, data in contents.items():
        stem, ext = os.path.splitext(n)
        names[n] = '%s.%s%s' % (stem, hashlib.sha256(data).hexdigest()[:16], ext)

    page = files['index.html'].read_text(encoding='utf-8')
    page = SIZE.sub(lambda m: m[1] + str(len(contents[plain(m[2])])) + m[3], page)
    page = REFERENCE.sub(lambda m: m[1] + names.get(plain(m[2]), m[2]) + m[3], page)

    kept = ['index.html'] + [names[n] for n in NAMED] + list(PLAIN)
    version = hashlib.sha256(' '.join(kept).encode()).hexdigest()[:16]
    worker = (pathlib.Path(__file__).with_name('sw.js').read_text(encoding='utf-8')
              .replace('@VERSION@', version)
              .replace('@FILES@', ', '.join("'%s'" % n for n in kept)))

    written = {'index.html': page.encode(), 'sw.js': worker.encode()}
    written.update((names[n], data) for n, data in contents.items())
    written.update((n, files[n].read_bytes()) for n in PLAIN)
    out.mkdir(parents=True, exist_ok=True)
    for old in out.iterdir():  # an older version's files
        if old.is_file():
            old.unlink()
    for name, data in written.items():
        (out / name).write_bytes(data)
        if not name.endswith('.png'):  # already compressed
            packed(out / name)
    if (source / 'scenarios').is_dir() and source.resolve() != out.resolve():
        shutil.rmtree(out / 'scenarios', ignore_errors=True)
        shutil.copytree(source / 'scenarios', out / 'scenarios')
        for scenario in (out / 'scenarios').glob('*.scenario'):
            packed(scenario)


def packed(path):
    """Writes PATH.gz beside PATH: zopfli's gzip, a twentieth smaller than gzip -9's and read by
    every browser alike."""
    with open(str(path) + '.gz', 'wb') as out:
        subprocess.run(['zopfli', '-c', str(path)], stdout=out, check=True)


if __name__ == '__main__':
    if len(sys.argv) != 3:
        sys.exit('usage: stamp.py FROM OUT')
    stamp(pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]))
