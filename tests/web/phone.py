"""A phone in headless Chromium, driven through its DevTools protocol (Selenium and
chromedriver), and the page served as scripts/web.sh --serve serves it."""
import base64, io, json, os, sqlite3, sys, tempfile, threading, time
from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(SOURCE, 'app', 'web'))
import serve as web_server  # noqa: E402

LANDSCAPE, PORTRAIT = (844, 390), (390, 844)


def serve(folder):
    server = web_server.server(folder, '127.0.0.1', 0, quiet=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, 'http://127.0.0.1:%d/index.html' % server.server_address[1]


class Phone:
    """A fresh browser profile emulating a phone of the given size and pixel density."""

    def __init__(self, size, profile, density=2, network_log=False):
        o = Options()
        o.binary_location = '/usr/bin/chromium'
        flags = ['--headless=new', '--use-gl=swiftshader', '--enable-unsafe-swiftshader',
                 '--disable-component-update', '--disable-sync',
                 '--disable-background-networking', '--no-first-run', '--disable-quic', '--user-data-dir=' + profile,
                 '--window-size=%d,%d' % size, '--autoplay-policy=user-gesture-required']
        if os.geteuid() == 0:
            flags.append('--no-sandbox')  # Chromium's sandbox refuses to run as root
        for f in flags:
            o.add_argument(f)
        # The network log (Network.* events, read with network()) only where a test asks for it.
        o.set_capability('goog:loggingPrefs', {'browser': 'ALL', **({'performance': 'ALL'} if network_log else {})})
        self.driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=o)
        self.size, self.density = size, density
        self.emulate()
        self.lines = []

    def emulate(self):
        """The phone's screen and touch, for the tab in front."""
        self.cdp('Emulation.setDeviceMetricsOverride',
                 {'width': self.size[0], 'height': self.size[1], 'deviceScaleFactor': self.density,
                  'mobile': True})
        self.cdp('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 5})

    def cdp(self, command, args=None):
        return self.driver.execute_cdp_cmd(command, args or {})

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def open(self, url):
        self.driver.get(url)
        self.started = time.time()

    def wait_until(self, seconds):
        """Sleeps until `seconds` after the page was opened."""
        time.sleep(max(0, self.started + seconds - time.time()))

    def wait_for(self, script, seconds=10):
        """Polls the script until it returns something true; returns that, or None."""
        deadline = time.time() + seconds
        while True:
            value = self.js('try { ' + script + ' } catch (e) { return null; }')
            if value or time.time() > deadline:
                return value
            time.sleep(0.1)

    def offline(self, off):
        self.link(offline=off)

    def throttle(self, bytes_a_second):
        self.link(latency=20, rate=bytes_a_second)

    def link(self, offline=False, latency=0, rate=-1):
        """The phone's network: cut off, or its latency (ms) and rate (bytes a second, -1 any)."""
        self.cdp('Network.enable')
        self.cdp('Network.emulateNetworkConditions', {'offline': offline, 'latency': latency,
                                                       'downloadThroughput': rate,
                                                       'uploadThroughput': rate})

    def network(self):
        """The DevTools Network events so far (a phone made with network_log)."""
        return [json.loads(e['message'])['message'] for e in self.driver.get_log('performance')]

    def canvas(self):
        return self.js('const r = document.getElementById("canvas").getBoundingClientRect();'
                       'return [r.left, r.top, r.width, r.height];')

    def at(self, fx, fy):
        left, top, width, height = self.canvas()
        return left + fx * width, top + fy * height

    def pixel(self, fx, fy):
        """The colour on screen at fractions of the canvas."""
        shot = self.cdp('Page.captureScreenshot', {'format': 'png'})
        from PIL import Image
        image = Image.open(io.BytesIO(base64.b64decode(shot['data']))).convert('RGB')
        x, y = self.at(fx, fy)
        scale = image.width / self.size[0]
        return image.getpixel((int(x * scale), int(y * scale)))

    def tap(self, fx, fy, finger=1):
        """A finger's press, and its lift a few frames later."""
        x, y = self.at(fx, fy)
        point = [{'x': x, 'y': y, 'id': finger}]
        self.cdp('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': point})
        time.sleep(0.15)
        self.cdp('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})

    def key(self, code, key):
        for kind in ('keyDown', 'keyUp'):
            self.cdp('Input.dispatchKeyEvent', {'type': kind, 'code': code, 'key': key})

    def console(self):
        """Every console line so far (console.log and console.error), as the page wrote it."""
        for entry in self.driver.get_log('browser'):
            if entry.get('source') != 'console-api':
                continue  # the browser's own notes (a missing favicon, ...)
            text = entry['message'].split(' ', 2)[-1]
            if text.startswith('"'):
                text = json.loads(text)
            self.lines.append(text)
        return self.lines

    def store(self):
        """The stored settings as the page's store file holds them."""
        data = self.js('try { return Array.from(FS.readFile("/lasting/settings.db")); }'
                       'catch (e) { return null; }')
        if data is None:
            return {}
        with tempfile.NamedTemporaryFile(suffix='.db') as f:
            f.write(bytes(data))
            f.flush()
            return dict(sqlite3.connect(f.name).execute('SELECT key, value FROM settings'))

    def close(self):
        self.driver.quit()


def watch_an_ad(phone, while_up=None):
    """From the menu: the rewarded ad of the menu's panel, watched to its end and closed;
    `while_up` runs while the ad is still on screen."""
    phone.tap(0.9, 0.78)  # Watch an ad
    time.sleep(1)
    phone.tap(0.73, 0.6)  # the panel's Watch button
    time.sleep(5)
    if while_up:
        while_up()
    phone.tap(0.94, 0.06)  # the ad's close control, once the reward is earned
    time.sleep(1)


def walk_to_santa(phone):
    """In the park, landscape: a finger on the stick's middle drags it left, then forward: 12
    units left, 22 ahead, into the zone of the ride with Santa (its buy dialog opens)."""
    x, y = phone.at(0.0909, 0.69)
    radius = 0.11 * LANDSCAPE[1]

    def finger(kind, dx, dy):
        phone.cdp('Input.dispatchTouchEvent', {'type': kind, 'touchPoints': [
            {'x': x + dx, 'y': y + dy, 'id': 2}]})

    finger('touchStart', 0, 0)
    finger('touchMove', -radius, 0)
    time.sleep(1.8)
    finger('touchMove', 0, -radius)
    time.sleep(3.5)
    phone.cdp('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})
    time.sleep(1)


def red(c): return c[0] > 150 and c[1] < 90 and c[2] < 90


def bright(c): return sum(c) / 3
