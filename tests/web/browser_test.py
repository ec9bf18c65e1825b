#!/usr/bin/python3
"""The web page in headless Chromium with a phone's touch screen, driven through its DevTools
protocol (Selenium and chromedriver): python3 tests/web/browser_test.py BUILD_WEB_DIR XMASPARK"""
import base64, functools, http.server, io, json, os, sqlite3, subprocess, sys, tempfile, threading
import time, unittest
from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service

PAGE_DIR, XMASPARK = sys.argv[1], sys.argv[2]
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LANDSCAPE, PORTRAIT = (844, 390), (390, 844)


def serve():
    handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=PAGE_DIR)
    handler.log_message = lambda *args: None
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, 'http://127.0.0.1:%d/index.html' % server.server_address[1]


class Phone:
    """A fresh browser profile emulating a phone of the given size."""

    def __init__(self, size, profile):
        o = Options()
        o.binary_location = '/usr/bin/chromium'
        flags = ['--headless=new', '--use-gl=swiftshader', '--enable-unsafe-swiftshader',
                 '--disable-background-networking', '--disable-component-update', '--disable-sync',
                 '--no-first-run', '--disable-quic', '--user-data-dir=' + profile,
                 '--window-size=%d,%d' % size]
        if os.geteuid() == 0:
            flags.append('--no-sandbox')  # Chromium's sandbox refuses to run as root
        for f in flags:
            o.add_argument(f)
        o.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
        self.driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=o)
        self.size = size
        self.cdp('Emulation.setDeviceMetricsOverride',
                 {'width': size[0], 'height': size[1], 'deviceScaleFactor': 2, 'mobile': True})
        self.cdp('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 5})
        self.lines = []

    def cdp(self, command, args):
        return self.driver.execute_cdp_cmd(command, args)

    def open(self, url):
        self.driver.get(url)
        self.started = time.time()

    def wait_until(self, seconds):
        """Sleeps until `seconds` after the page was opened."""
        time.sleep(max(0, self.started + seconds - time.time()))

    def canvas(self):
        return self.driver.execute_script(
            'const r = document.getElementById("canvas").getBoundingClientRect();'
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
        data = self.driver.execute_script(
            'try { return Array.from(FS.readFile("/lasting/settings.db")); } catch (e) { return null; }')
        if data is None:
            return {}
        with tempfile.NamedTemporaryFile(suffix='.db') as f:
            f.write(bytes(data))
            f.flush()
            return dict(sqlite3.connect(f.name).execute('SELECT key, value FROM settings'))

    def close(self):
        self.driver.quit()


def red(c): return c[0] > 150 and c[1] < 90 and c[2] < 90


class BrowserTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server, cls.url = serve()

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()

    def phone(self, size):
        profile = tempfile.TemporaryDirectory()
        self.addCleanup(profile.cleanup)
        phone = Phone(size, profile.name)
        self.addCleanup(phone.close)
        return phone

    def test_launch_then_menu_then_a_tap_opens_the_park(self):
        for size in (LANDSCAPE, PORTRAIT):
            with self.subTest(size=size):
                phone = self.phone(size)
                phone.open(self.url)
                phone.wait_until(1.5)
                self.assertTrue(red(phone.pixel(0.02, 0.3)), 'the launch scene is not drawn')
                phone.wait_until(4.5)
                self.assertTrue(red(phone.pixel(0.45, 0.06)), 'no play button on the menu')
                self.assertFalse(red(phone.pixel(0.02, 0.3)), 'the menu is not drawn')
                if size == PORTRAIT:
                    left, top, width, height = phone.canvas()
                    self.assertEqual((left, width), (0, size[0]))
                    self.assertAlmostEqual(height, size[0] * 9 / 16, delta=1)
                phone.tap(0.5, 0.06)
                time.sleep(1.5)
                self.assertFalse(red(phone.pixel(0.45, 0.06)), 'the park did not open')

    def test_a_finger_on_the_middle_of_privacy_opens_the_privacy_screen(self):
        # The button sits where the touch stick would be in the park; on the menu there is no
        # stick, so the whole button answers.
        def named(objects, name):
            for o in objects:
                if o['name'] == name:
                    return o
                found = named(o.get('children', []), name)
                if found:
                    return found
        with open(os.path.join(SOURCE, 'scenes', 'menu.json')) as f:
            button = named(json.load(f)['objects'], 'PrivacyButton')['components'][0]['fields']
        phone = self.phone(LANDSCAPE)
        phone.open(self.url)
        phone.wait_until(4.5)
        phone.tap(button['x'] + button['width'] / 2, button['y'] + button['height'] / 2)
        time.sleep(1)
        r, g, b = phone.pixel(0.5, 0.7)
        self.assertTrue(b > 35 and r < 30 and g < 40, 'no privacy screen: %s' % ((r, g, b),))

    def test_a_rewarded_ad_fills_the_wallet_and_a_reload_keeps_it(self):
        phone = self.phone(LANDSCAPE)
        phone.open(self.url)
        phone.wait_until(4.5)
        phone.tap(0.9, 0.78)  # Watch an ad
        time.sleep(1)
        phone.tap(0.73, 0.6)  # the panel's Watch button
        time.sleep(5)
        phone.tap(0.94, 0.06)  # the ad's close control, once the reward is earned
        time.sleep(1)
        phone.tap(0.915, 0.535)  # the next child
        time.sleep(0.5)
        phone.tap(0.5, 0.06)  # into the park with that child
        time.sleep(1.5)
        stored = phone.store()  # written to the browser at once
        self.assertEqual((stored.get('Money'), stored.get('Player')), (25, 2))
        phone.driver.refresh()
        time.sleep(2)
        stored = phone.store()
        self.assertEqual((stored.get('Money'), stored.get('Player')), (25, 2))

    def test_a_scenario_in_the_page_logs_as_headless(self):
        with tempfile.TemporaryDirectory() as data:
            headless = subprocess.run(
                [XMASPARK, '--headless', '--scenario', SOURCE + '/scenarios/purchase.scenario',
                 '--data', data], capture_output=True, text=True, check=True).stdout.splitlines()
        phone = self.phone(LANDSCAPE)
        phone.open(self.url + '?scenario=purchase')
        deadline = time.time() + 60
        while 'scenario purchase: passed' not in phone.console() and time.time() < deadline:
            time.sleep(0.5)
        lines = phone.lines
        self.assertIn('scenario purchase: passed', lines)
        self.assertEqual([l for l in lines[:lines.index('scenario purchase: passed')]
                          if not l.startswith('http')], headless)

    def test_a_recorded_play_replays_headless_with_the_same_log(self):
        phone = self.phone(LANDSCAPE)
        phone.open(self.url + '?record')
        phone.wait_until(4.5)
        phone.tap(0.9, 0.78)  # Watch an ad
        time.sleep(1)
        phone.tap(0.73, 0.6)  # the panel's Watch button
        time.sleep(5)
        phone.tap(0.94, 0.06)  # the ad's close control, once the reward is earned
        time.sleep(1)
        phone.tap(0.5, 0.06)  # into the park
        time.sleep(1.5)
        # A finger on the stick's middle drags it left, then forward: 12 units left, 22 ahead,
        # into the zone of the ride with Santa.
        x, y = phone.at(0.0909, 0.83)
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
        phone.tap(0.34, 0.39)  # the buy dialog's Buy: the ride for 5 of the 25
        time.sleep(1.5)
        recording = phone.driver.execute_script('return xmasparkRecording()')
        lines = phone.console()
        played = [l for l in lines[:lines.index(recording)]
                  if not l.startswith('http') and not l.startswith('recording the play')]
        self.assertIn('expect-store Money "20"', recording)
        self.assertIn('finger 0 down', recording)
        self.assertIn('finger 0 move 0.039', recording)  # the stick, pushed left
        with tempfile.TemporaryDirectory() as data:
            path = os.path.join(data, 'play.scenario')
            with open(path, 'w') as f:
                f.write(recording)
            replay = subprocess.run([XMASPARK, '--scenario', path], capture_output=True,
                                    text=True)
        self.assertEqual(replay.returncode, 0, replay.stderr)
        self.assertEqual([l for l in replay.stdout.splitlines() if not l.startswith('# ')],
                         played)


if __name__ == '__main__':
    unittest.main(argv=sys.argv[:1], verbosity=2)
