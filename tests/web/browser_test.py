#!/usr/bin/python3
"""The web page in headless Chromium with a phone's touch screen, driven through its DevTools
protocol (Selenium and chromedriver): python3 tests/web/browser_test.py BUILD_WEB_DIR XMASPARK"""
import gzip, json, os, re, shutil, subprocess, sys, tempfile, time, unittest, urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import figures  # noqa: E402
from phone import (LANDSCAPE, PORTRAIT, SOURCE, Phone, bright, red, serve, walk_to_santa,  # noqa: E402
                   watch_an_ad)

PAGE_DIR, XMASPARK = sys.argv[1], sys.argv[2]
NUMBER = re.compile(r'^-?[0-9.]+(e[-+]?[0-9]+)?$')  # the park's per-frame distance lines
NO_LOCKS = 'delete Navigator.prototype.locks;'
# The loudest sample the page's sound output gives over a second.
LOUDEST = '''
const done = arguments[0], out = AL.currentCtx, meter = out.audioCtx.createAnalyser();
meter.fftSize = 2048;
out.gain.connect(meter);
const samples = new Float32Array(meter.fftSize);
let peak = 0, looks = 0;
const look = () => {
  meter.getFloatTimeDomainData(samples);
  for (const s of samples) peak = Math.max(peak, Math.abs(s));
  if (++looks < 20) return setTimeout(look, 50);
  out.gain.disconnect(meter);
  done(peak);
};
look();
'''
# Notes the orientation the page asks the screen to keep (headless Chromium has no screen to turn).
LOCK_SPY = 'ScreenOrientation.prototype.lock = function (o) { window.lockedTo = o; return Promise.resolve(); };'
HIDE = '''
for (const [name, value] of [['hidden', arguments[0]], ['visibilityState', arguments[0] ? 'hidden' : 'visible']])
  Object.defineProperty(document, name, {configurable: true, get: () => value});
document.dispatchEvent(new Event('visibilitychange'));
'''


class BrowserTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server, cls.url = serve(PAGE_DIR)

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()

    def phone(self, size, density=2):
        profile = tempfile.TemporaryDirectory()
        self.addCleanup(profile.cleanup)
        phone = Phone(size, profile.name, density)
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

    def test_the_consent_form_on_a_phone_holds_the_ads_and_its_answer_survives_a_reload(self):
        for size in (LANDSCAPE, PORTRAIT):
            with self.subTest(size=size):
                phone = self.phone(size)
                phone.open(self.url + '?region=eea')
                phone.wait_until(2)
                self.assertIn('Consent region eea', phone.console())
                r, g, b = phone.pixel(0.5, 0.3)  # the form's cream panel over the launch
                self.assertTrue(r > 200 and g > 200 and b > 180, 'no form: %s' % ((r, g, b),))
                phone.wait_until(5)
                self.assertNotIn('Initialization complete.', phone.console())
                phone.tap(0.7, 0.57)  # "Ads that aren't personalised"
                time.sleep(1.5)
                self.assertIn('Initialization complete.', phone.console())
                stored = phone.store()
                self.assertEqual(stored.get('IABTCF_PurposeConsents'), '00000000000')
                tc = stored.get('IABTCF_TCString')
                self.assertTrue(tc and tc.startswith('C'), tc)
                phone.lines = []
                phone.driver.refresh()
                time.sleep(2.5)
                self.assertIn('Initialization complete.', phone.console())  # no form this time
                self.assertEqual(phone.store().get('IABTCF_TCString'), tc)

    def test_a_rewarded_ad_fills_the_wallet_and_a_reload_keeps_it(self):
        phone = self.phone(LANDSCAPE)
        phone.open(self.url)
        phone.wait_until(4.5)
        watch_an_ad(phone)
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
        watch_an_ad(phone)
        phone.tap(0.5, 0.06)  # into the park
        time.sleep(1.5)
        walk_to_santa(phone)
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


    def test_a_second_tab_waits_and_never_loses_the_coins(self):
        for locks in (True, False):  # Web Locks, or the BroadcastChannel handshake without
            with self.subTest(locks=locks):
                phone = self.phone(LANDSCAPE)
                driver = phone.driver
                if not locks:
                    phone.cdp('Page.addScriptToEvaluateOnNewDocument', {'source': NO_LOCKS})
                phone.open(self.url)
                self.assertEqual(phone.js('return !!navigator.locks'), locks)
                phone.wait_until(4.5)
                watch_an_ad(phone)
                self.assertEqual(phone.store().get('Money'), 25)
                first = driver.current_window_handle
                driver.switch_to.new_window('tab')
                phone.emulate()
                if not locks:
                    phone.cdp('Page.addScriptToEvaluateOnNewDocument', {'source': NO_LOCKS})
                driver.get(self.url)
                self.assertEqual(phone.wait_for(
                    'const e = document.getElementById("elsewhere");'
                    'return getComputedStyle(e).display == "flex" && e.textContent;'),
                    'Christmas Park is open in another tab')
                time.sleep(2)
                self.assertIsNone(phone.js('return Module.firstFrameAt'), 'the second tab plays')
                driver.switch_to.window(first)
                self.assertEqual(phone.store().get('Money'), 25)
                driver.close()  # the first tab goes: the second takes over with the coins
                driver.switch_to.window(driver.window_handles[0])
                self.assertTrue(phone.wait_for('return Module.firstFrameAt'), 'no take-over')
                self.assertEqual(phone.store().get('Money'), 25)

    def test_back_is_the_games_back_key_and_stays_on_the_page(self):
        phone = self.phone(LANDSCAPE)
        phone.open(self.url)
        phone.wait_until(4.5)
        phone.tap(0.5, 0.06)  # into the park
        time.sleep(1.5)
        phone.js('window.stayed = true')
        self.assertGreater(bright(phone.pixel(0.5, 0.8)), 150, 'no snow in the park')
        phone.driver.back()  # the park's pause, as Escape in the window
        time.sleep(1)
        self.assertTrue(phone.js('return window.stayed && history.state.xmaspark'))
        self.assertLess(bright(phone.pixel(0.5, 0.8)), 100, 'the game did not pause')
        phone.driver.back()
        time.sleep(0.5)
        self.assertTrue(phone.js('return window.stayed && history.state.xmaspark'))
        self.assertEqual(phone.driver.current_url, self.url)

    def test_offline_during_play_and_before_launch(self):
        phone = self.phone(LANDSCAPE)
        phone.open(self.url)
        phone.wait_until(4.5)
        self.assertIn('Initialization complete.', phone.console())
        phone.offline(True)  # during play: the rewarded ad neither plays nor pays
        watch_an_ad(phone)
        self.assertEqual(phone.store().get('Money', 0), 0)
        self.assertIn('Rewarded ad is not ready yet', phone.console())
        # Before launch: the worker opens the page, and the game its own offline screen.
        phone.offline(True)
        phone.console()
        phone.lines = []
        phone.driver.refresh()
        self.assertTrue(phone.wait_for('return Module.firstFrameAt'), 'no game offline')
        time.sleep(5)
        self.assertNotIn('Initialization complete.', phone.console())
        self.assertLess(bright(phone.pixel(0.5, 0.9)), 60, 'no offline screen')
        phone.offline(False)

    def test_the_first_touch_starts_sound_and_full_screen_and_mute_silences(self):
        phone = self.phone(LANDSCAPE)
        phone.cdp('Page.addScriptToEvaluateOnNewDocument', {'source': LOCK_SPY})
        phone.open(self.url)
        phone.wait_until(4.5)
        phone.tap(0.3, 0.3)  # nothing there but the sky
        self.assertEqual(phone.wait_for('return AL.currentCtx.audioCtx.state == "running" && 1'), 1)
        self.assertTrue(phone.wait_for('return document.fullscreenElement == document.documentElement'))
        self.assertEqual(phone.wait_for('return window.lockedTo'), 'landscape')
        loudest = lambda: phone.driver.execute_async_script(LOUDEST)
        self.assertGreater(loudest(), 0.01, 'the menu is silent')
        phone.key('KeyM', 'm')
        self.assertEqual(loudest(), 0)
        self.assertEqual(phone.js('return document.getElementById("mute").ariaPressed'), 'true')
        phone.js('document.getElementById("mute").click()')
        self.assertGreater(loudest(), 0.01, 'the mute control does not unmute')
        phone.js(HIDE, True)
        self.assertEqual(phone.wait_for('return AL.currentCtx.audioCtx.state == "suspended" && 1'), 1)
        phone.js(HIDE, False)
        self.assertEqual(phone.wait_for('return AL.currentCtx.audioCtx.state == "running" && 1'), 1)

    def test_installable_and_a_new_version_replaces_the_old(self):
        with tempfile.TemporaryDirectory() as folder:
            page = os.path.join(folder, 'page')
            shutil.copytree(PAGE_DIR, page)
            server, url = serve(page)
            self.addCleanup(server.shutdown)
            phone = self.phone(LANDSCAPE)
            phone.open(url)
            manifest = phone.cdp('Page.getAppManifest')
            self.assertEqual(manifest.get('errors'), [])
            self.assertIn('"display": "fullscreen"', manifest['data'])
            for icon in ('icon-192.png', 'icon-512.png', 'icon-maskable-192.png',
                         'icon-maskable-512.png'):
                with urllib.request.urlopen(url.replace('index.html', icon)) as r:
                    self.assertEqual(r.headers['Content-Type'], 'image/png')
            self.assertTrue(phone.wait_for(
                'navigator.serviceWorker.ready.then(r => window.state = r.active.state);'
                'return window.state == "activated"'), 'no worker active')
            old = phone.driver.execute_async_script('caches.keys().then(arguments[0])')
            self.assertEqual(len(old), 1)
            with open(os.path.join(page, 'sw.js')) as f:
                worker = re.sub(r"VERSION = '[^']*'", "VERSION = 'next'", f.read())
            for name, data in (('sw.js', worker.encode()), ('sw.js.gz', gzip.compress(worker.encode()))):
                with open(os.path.join(page, name), 'wb') as f:
                    f.write(data)
            phone.open(url)  # the next visit takes the new version
            # The new worker starts when the page's thread has a moment to spare, which frames
            # drawn by SwiftShader never leave it: the game pauses meanwhile, once its first
            # frame has asked for the update. On a loaded machine the new worker's download of
            # every file takes a while, so the wait is long.
            self.assertTrue(phone.wait_for('return Module.firstFrameAt', 30), 'no first frame')
            phone.wait_for('Module.pauseMainLoop(); return true')
            self.assertTrue(phone.wait_for(
                'caches.keys().then(k => window.kept = k); return window.kept && '
                'window.kept.length == 1 && window.kept[0] == "xmaspark-next"', 90),
                'the old stays')
            phone.offline(True)
            phone.driver.refresh()
            self.assertTrue(phone.wait_for('return Module.firstFrameAt'), 'no game offline')
            phone.offline(False)

    def test_draws_at_most_twice_the_css_pixels(self):
        for density, drawn in ((3, 2), (2, 2), (1, 1)):
            with self.subTest(density=density):
                phone = self.phone(LANDSCAPE, density)
                phone.open(self.url)
                self.assertTrue(phone.wait_for('return Module.firstFrameAt'))
                self.assertIsNone(phone.js('return document.getElementById("loading")'))
                size = phone.js('const c = document.getElementById("canvas");'
                                'return [c.width, c.height, c.clientWidth, c.clientHeight];')
                self.assertEqual(size, [844 * drawn, 390 * drawn, 844, 390])

    def test_served_compressed_small_and_soon(self):
        base = self.url.replace('index.html', '')
        with open(os.path.join(PAGE_DIR, 'xmaspark.wasm'), 'rb') as f:
            wasm = f.read()
        for encoding in ('gzip, deflate, br', None):
            request = urllib.request.Request(base + 'xmaspark.wasm')
            if encoding:
                request.add_header('Accept-Encoding', encoding)
            with urllib.request.urlopen(request) as r:
                self.assertEqual(r.headers['Content-Type'], 'application/wasm')
                self.assertEqual(r.headers['Content-Encoding'], 'gzip' if encoding else None)
                body = r.read()
                self.assertEqual(gzip.decompress(body) if encoding else body, wasm)
        measured = figures.measure(PAGE_DIR)
        print('\nfigures:', measured, file=sys.stderr)
        # The strings tables of ten languages and their glyphs are part of the data.
        self.assertLessEqual(measured['gzipped bytes'], 830_000)

    def test_the_font_has_every_character_of_every_language(self):
        from fontTools.ttLib import TTFont
        with tempfile.TemporaryDirectory() as folder:
            cut = os.path.join(folder, 'font.ttf')
            subprocess.run(['/usr/bin/python3', SOURCE + '/app/web/subset_font.py',
                            '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf', cut, SOURCE],
                           check=True)
            drawn = TTFont(cut).getBestCmap()
        tables = os.path.join(SOURCE, 'scenes', 'strings')
        for name in sorted(os.listdir(tables)):
            with open(os.path.join(tables, name), encoding='utf-8') as f:
                texts = ''.join(json.load(f).values())
            self.assertEqual({c for c in texts if ord(c) not in drawn}, set(), name)

    def test_the_console_leaves_out_per_frame_numbers_unless_asked(self):
        for query, numbers in (('', False), ('?log=all', True)):
            with self.subTest(query=query):
                phone = self.phone(LANDSCAPE)
                phone.open(self.url + query)
                phone.wait_until(4.5)
                phone.tap(0.5, 0.06)  # into the park, whose trigger spot logs every frame
                time.sleep(2)
                lines = phone.console()
                self.assertIn('Initialization complete.', lines)
                self.assertEqual(any(NUMBER.match(l) for l in lines), numbers)

if __name__ == '__main__':
    unittest.main(argv=sys.argv[:1], verbosity=2)
