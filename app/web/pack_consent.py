#!/usr/bin/python3
"""Joins the CommonJS modules the page's in-page consent API needs, out of the pinned IAB packages
(scripts/setup_iab.sh), into one plain script with a require() of its own, and the page's own
part (consent.js) after them. Only the modules the entries reach are taken: each is wrapped in a
function and found by its path, a relative require resolved against the module's folder, a
package's name by its package.json "main".

    pack_consent.py NODE_MODULES PAGE_PART OUT ENTRY... [--stub MODULE...]

An entry is a module's path under NODE_MODULES (@iabtcf/cmpapi/lib/cjs/CmpApi.js); the page's
part takes it with load('ENTRY'). A stubbed module (a GPP section the kit never writes, such as
@iabgpp/cmpapi/lib/cjs/encoder/section/UsCa.js) keeps its class's ID, VERSION and NAME, which
the lists of sections read, but not its code nor what it requires: making one throws, so a
string holding such a section does not decode on the page."""
import json
import os
import posixpath
import re
import sys

REQUIRE = re.compile(r'''\brequire\(\s*(["'])([^"']+)\1\s*\)''')
# A section module's end: its class exported, then its statics (exports.UsCa=UsCa,UsCa.ID=8,...).
STATICS = re.compile(r'''exports\.(\w+)=\1((?:,\1\.\w+=(?:\d+|"[^"]*"))+);?\s*$''')
STUB = ('"use strict";Object.defineProperty(exports,"__esModule",{value:!0});'
        'class %(name)s{constructor(){throw new Error("the page keeps no "+%(name)s.NAME+" section")}}'
        'exports.%(name)s=%(name)s%(statics)s;')

# The modules' own require(): each module a function of (exports, require, module), run once,
# with `this` its exports as under node.
LOADER = '''var modules = {%s};
var mains = %s;
var loaded = {};
function load(path) {
  if (loaded[path]) return loaded[path].exports;
  var module = loaded[path] = {exports: {}};
  modules[path].call(module.exports, module.exports, function (name) {
    return load(name.charAt(0) === '.' ? resolve(path, name) : mains[name]);
  }, module);
  return module.exports;
}
function resolve(from, name) {
  var parts = from.split('/').slice(0, -1);
  name.split('/').forEach(function (part) {
    if (part === '..') parts.pop();
    else if (part !== '.') parts.push(part);
  });
  return parts.join('/');
}
'''


def fail(line):
    print('pack_consent: ' + line, file=sys.stderr)
    sys.exit(1)


def package_main(root, name):
    try:
        with open(os.path.join(root, name, 'package.json')) as f:
            main = json.load(f)['main']
    except (OSError, ValueError, KeyError) as e:
        fail('%s has no package.json with a "main" (%s)' % (name, e))
    return posixpath.normpath(posixpath.join(name, main))


def stub(path, source):
    match = STATICS.search(source)
    if not match:
        fail('%s does not end as a section\'s class with its ID, VERSION and NAME' % path)
    return STUB % {'name': match[1], 'statics': match[2]}


def gather(root, entries, stubs):
    """The sources of every module the entries reach, by path, and the packages' mains."""
    sources, mains, todo = {}, {}, list(entries)
    while todo:
        path = todo.pop()
        if path in sources:
            continue
        try:
            with open(os.path.join(root, path), encoding='utf-8') as f:
                source = f.read()
        except OSError as e:
            fail('cannot read %s: %s' % (path, e.strerror))
        if path in stubs:
            sources[path] = stub(path, source)
            continue
        sources[path] = source
        for _, name in REQUIRE.findall(source):
            if name.startswith('.'):
                todo.append(posixpath.normpath(posixpath.join(posixpath.dirname(path), name)))
            else:
                mains.setdefault(name, package_main(root, name))
                todo.append(mains[name])
    return sources, mains


def main():
    if len(sys.argv) < 5:
        fail('usage: pack_consent.py NODE_MODULES PAGE_PART OUT ENTRY... [--stub MODULE...]')
    root, part, out, rest = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    entries, stubs = rest, set()
    if '--stub' in rest:
        at = rest.index('--stub')
        entries, stubs = rest[:at], set(rest[at + 1:])
    sources, mains = gather(root, entries, stubs)
    unused = stubs - sources.keys()
    if unused:
        fail('no entry reaches %s, to stub' % ', '.join(sorted(unused)))
    with open(part, encoding='utf-8') as f:
        page = f.read()
    versions = []
    for name in sorted({p.split('/lib/')[0] for p in sources}):
        with open(os.path.join(root, name, 'package.json')) as f:
            versions.append('%s@%s' % (name, json.load(f)['version']))
    wrapped = ',\n'.join('%s: function (exports, require, module) {\n%s\n}' % (json.dumps(p), s)
                         for p, s in sorted(sources.items()))
    text = ('// IAB\'s %s (Apache-2.0), %d of their modules, joined by app/web/pack_consent.py.\n'
            '(function () {\n%s%s\n})();\n') % (
        ', '.join(versions), len(sources), LOADER % (wrapped, json.dumps(mains)),
        page)
    with open(out, 'w', encoding='utf-8') as f:
        f.write(text)


if __name__ == '__main__':
    main()
