#!/usr/bin/python3
"""The page's figures in one run of headless Chromium (SwiftShader): the bytes a first visit
downloads gzipped (everything the worker keeps, and the worker), the first draw from navigation (and from the start of main()), and the frame
rate and mean frame time at 844x390 x3 in the menu, the park and the ride with Santa, against a
fresh page that only clears a canvas of the park's size (the game gone, so nothing else draws).
Works on any build of the page; with several folders and --runs N it takes turns between them
and prints each figure's median: python3 tests/web/figures.py [--runs N] BUILD_WEB_DIR..."""
import os, re, statistics, sys, tempfile, time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from phone import LANDSCAPE, Phone, serve, walk_to_santa, watch_an_ad  # noqa: E402

# Notes when main() starts and the first draw call, and counts the page's animation frames.
WATCH = '''
(function () {
  let module;
  Object.defineProperty(window, 'Module', {configurable: true, get: () => module, set: (m) => {
    module = m;
    m.onRuntimeInitialized = () => { window.mainAt = performance.now(); };
  }});
  const proto = WebGL2RenderingContext.prototype;
  for (const name of ['drawElements', 'drawArrays', 'drawArraysInstanced', 'drawElementsInstanced']) {
    const draw = proto[name];
    proto[name] = function () {
      if (window.firstDrawAt === undefined) window.firstDrawAt = performance.now();
      return draw.apply(this, arguments);
    };
  }
  window.frames_ = 0;
  const tick = () => { window.frames_++; requestAnimationFrame(tick); };
  requestAnimationFrame(tick);
})();
'''
# A page of its own that clears a canvas of the park's size each animation frame, and counts them.
CLEAR_ONLY = '''
document.body.innerHTML = '';
const c = document.createElement('canvas');
c.width = arguments[0]; c.height = arguments[1];
c.style.width = arguments[2] + 'px'; c.style.height = arguments[3] + 'px';
document.body.appendChild(c);
const gl = c.getContext('webgl2', {alpha: false, depth: true, antialias: false});
window.frames_ = 0;
const clear = () => { gl.clearColor(0.2, 0.3, 0.5, 1); gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
                      window.frames_++; requestAnimationFrame(clear); };
requestAnimationFrame(clear);
'''


def first_visit(folder):
    """What a first visit downloads: the files the worker keeps (the page, its scripts, the
    program and its data, the manifest and icons), and the worker."""
    with open(os.path.join(folder, 'sw.js')) as f:
        listed = re.search(r'FILES = \[(.*?)\]', f.read(), re.S).group(1)
    return re.findall(r"'([^']+)'", listed) + ['sw.js']


def downloaded(folder):
    """The bytes serve.py sends for them: the gzipped copy where there is one, else the file."""
    total = 0
    for name in first_visit(folder):
        path = os.path.join(folder, name)
        total += os.path.getsize(path + '.gz' if os.path.exists(path + '.gz') else path)
    return total


def rate(phone, figures, what, seconds=4):
    """Frames a second over a few seconds, and the mean time of one in milliseconds."""
    start, at = phone.js('return window.frames_'), time.time()
    time.sleep(seconds)
    frames, spent = phone.js('return window.frames_') - start, time.time() - at
    figures[what + ' fps'] = round(frames / spent, 1)
    figures[what + ' frame ms'] = round(1000 * spent / max(frames, 1), 1)


def measure(folder):
    server, url = serve(folder)
    with tempfile.TemporaryDirectory() as profile:
        phone = Phone(LANDSCAPE, profile, density=3)
        try:
            phone.cdp('Page.addScriptToEvaluateOnNewDocument', {'source': WATCH})
            phone.open(url)
            phone.wait_until(5)
            figures = {'gzipped bytes': downloaded(folder),
                       'first draw ms': round(phone.js('return window.firstDrawAt')),
                       'main() to first draw ms':
                           round(phone.js('return window.firstDrawAt - window.mainAt'))}
            rate(phone, figures, 'menu')
            watch_an_ad(phone)  # the coins for the ride
            phone.tap(0.5, 0.06)
            time.sleep(2)
            rate(phone, figures, 'park')
            walk_to_santa(phone)
            phone.tap(0.34, 0.39)  # the buy dialog's Buy
            time.sleep(1)
            rate(phone, figures, 'ride')
            size = phone.js('const c = document.getElementById("canvas");'
                            'return [c.width, c.height, c.clientWidth, c.clientHeight];')
            figures['canvas'] = '%dx%d' % tuple(size[:2])
            # A fresh page: the game's loop and its workers end with the old one.
            phone.open('about:blank')
            phone.js(CLEAR_ONLY, *size)
            time.sleep(1)
            rate(phone, figures, 'clear-only')
            figures['park / clear-only'] = round(figures['park fps'] / figures['clear-only fps'], 2)
        finally:
            phone.close()
            server.shutdown()
    return figures


if __name__ == '__main__':
    args, runs = sys.argv[1:], 1
    if args[:1] == ['--runs']:
        runs, args = int(args[1]), args[2:]
    taken = {folder: [] for folder in args}
    for _ in range(runs):
        for folder in args:
            taken[folder].append(measure(folder))
    for folder, all_runs in taken.items():
        print(folder)
        for key, value in all_runs[0].items():
            if isinstance(value, str):
                print('  %s: %s' % (key, value))
            else:
                values = [r[key] for r in all_runs]
                print('  %s: %s (runs: %s)' % (key, statistics.median(values), values))
