#!/usr/bin/python3
"""The web page in headless Chromium with a phone's touch screen, driven through its DevTools
protocol (Selenium and chromedriver): python3 tests/web/browser_test.py BUILD_WEB_DIR XMASPARK"""
import functools, gzip, http.client, http.server, json, os, re, shutil, socket, subprocess, sys
import tempfile, threading, time, unittest, urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import figures  # noqa: E402
from phone import (LANDSCAPE, PORTRAIT, SOURCE, Phone, bright, red, serve, walk_to_santa,  # noqa: E402
                   watch_an_ad, web_server)

PAGE_DIR, XMASPARK = sys.argv[1], sys.argv[2]
NUMBER = re.compile(r'^-?[0-9.]+(e[-+]?[0-9]+)?$')  # the park's per-frame distance lines
NO_LOCKS = 'delete Navigator.prototype.locks;'
AXE = os.path.join(SOURCE, 'build', 'deps', 'axe-core-4.14.1', 'axe.min.js')  # setup_web.sh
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
# Notes an orientation the page would ask the screen to keep (headless Chromium has no screen to turn).
LOCK_SPY = 'ScreenOrientation.prototype.lock = function (o) { window.lockedTo = o; return Promise.resolve(); };'
# Every breach of the page's Content-Security-Policy, from before its first script runs.
VIOLATIONS = '''window.violations = [];
document.addEventListener('securitypolicyviolation',
    e => window.violations.push(e.violatedDirective + ' ' + e.blockedURI));'''
# The page's loading bar, sampled from the start until the first frame removes it: the wall
# time, the bytes the bar counts and their total, and the line under it.
BAR_WATCH = '''window.bar = [];
let seen = null;
const sample = () => {
  const bar = document.getElementById('bar'), status = document.getElementById('status');
  if (bar && bar.hasAttribute('aria-valuemax')) window.bar.push([Date.now(), +bar.getAttribute('aria-valuenow'),
                            +bar.getAttribute('aria-valuemax'), status.textContent]);
};
const watch = setInterval(() => {
  if (!document.getElementById('loading')) return clearInterval(watch);
  // Every change of the status line too, so that a short "Starting…" on a busy machine is seen.
  const status = document.getElementById('status');
  if (status && status !== seen) {
    seen = status;
    new MutationObserver(sample).observe(status, {childList: true, characterData: true, subtree: true});
  }
  sample();
}, 50);'''
HIDE = '''
for (const [name, value] of [['hidden', arguments[0]], ['visibilityState', arguments[0] ? 'hidden' : 'visible']])
  Object.defineProperty(document, name, {configurable: true, get: () => value});
document.dispatchEvent(new Event('visibilitychange'));
'''

# A tag's request for the TC data, answered with [success, tcString, gdprApplies, cmpId, consent
# to purpose 1].
TC_DATA = ('__tcfapi("getTCData", 2, (d, ok) => arguments[0]([ok, d && d.tcString, '
           'd && d.gdprApplies, d && d.cmpId, d && d.purpose ? !!d.purpose.consents["1"] : null]));')
# A tag inside a frame, as IAB's standards have it: it finds the window holding the locator frame
# (arguments[0]) up its parents, posts it the call (arguments[1], an object or JSON text) and
# gives back the return with its callId.
FRAMED_CALL = '''
const [locator, call, done] = arguments;
const returned = Object.keys(typeof call === 'string' ? JSON.parse(call) : call)[0]
    .replace('Call', 'Return');
let host = null;
for (let w = window; ; w = w.parent) {
  try { if (w.frames[locator]) { host = w; break; } } catch (e) {}
  if (w === window.top) break;
}
if (!host) return done('no ' + locator);
window.addEventListener('message', e => {
  const data = typeof e.data === 'string' ? JSON.parse(e.data) : e.data;
  if (data && data[returned] && data[returned].callId === 'tag-1') done(data[returned]);
});
host.postMessage(call, '*');
'''


def built(folder, name):
    """The name the built page in `folder` gives the file `name` (xmaspark.data): with its digest."""
    stem, ext = os.path.splitext(name)
    pattern = re.escape(stem) + r'\.[0-9a-f]{16}' + re.escape(ext)
    return next(n for n in os.listdir(folder) if re.fullmatch(pattern, n))


def stamp(made, out):
    """The page to serve in `out` from the page files in `made`, as scripts/web.sh writes it."""
    subprocess.run([sys.executable, os.path.join(SOURCE, 'app', 'web', 'stamp.py'), made, out],
                   check=True)


# The browser's languages, German first.
GERMAN = "Object.defineProperty(navigator, 'languages', {get: () => ['de-DE', 'de']});"


def axe_violations(phone):
    """What axe-core finds against the WCAG A and AA rules on the page as it is, but the viewport
    that keeps the full-screen game from zooming."""
    with open(AXE) as f:
        phone.js(f.read())
    found = phone.driver.execute_async_script(
        'axe.run(document, {runOnly: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"]})'
        '.then(r => arguments[0](r.violations.map(v => v.id + ": " + v.nodes.map('
        'n => n.target.join(" ")).join(", "))));')
    return [v for v in found if not v.startswith('meta-viewport:')]


def menu_button(name):
    """The fields of the menu's button `name`, as its scene file gives them."""
    def named(objects):
        for o in objects:
            if o['name'] == name:
                return o
            found = named(o.get('children', []))
            if found:
                return found
    with open(os.path.join(SOURCE, 'scenes', 'menu.json')) as f:
        return named(json.load(f)['objects'])['components'][0]['fields']


class BrowserTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server, cls.url = serve(PAGE_DIR)

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()

    def phone(self, size, density=2, network_log=False):
        profile = tempfile.TemporaryDirectory()
        self.addCleanup(profile.cleanup)
        phone = Phone(size, profile.name, density, network_log)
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
                # Beside the play symbol, which upright is larger.
                self.assertTrue(red(phone.pixel(0.42, 0.06)), 'no play button on the menu')
                self.assertFalse(red(phone.pixel(0.02, 0.3)), 'the menu is not drawn')
                # Upright too, the game fills the screen.
                self.assertEqual(phone.canvas(), [0, 0, size[0], size[1]])
                phone.tap(0.5, 0.06)
                time.sleep(1.5)
                self.assertFalse(red(phone.pixel(0.42, 0.06)), 'the park did not open')

    def test_a_finger_on_the_middle_of_privacy_opens_the_privacy_screen(self):
        # The button sits where the touch stick would be in the park; on the menu there is no
        # stick, so the whole button answers.
        button = menu_button('PrivacyButton')
        phone = self.phone(LANDSCAPE)
        phone.open(self.url)
        phone.wait_until(4.5)
        phone.tap(button['x'] + button['width'] / 2, button['y'] + button['height'] / 2)
        time.sleep(1)
        r, g, b = phone.pixel(0.5, 0.7)
        self.assertTrue(b > 35 and r < 30 and g < 40, 'no privacy screen: %s' % ((r, g, b),))

    def test_a_link_out_opens_a_new_tab(self):
        button = menu_button('CrossPromoButton')
        phone = self.phone(LANDSCAPE)
        phone.open(self.url)
        phone.wait_until(4.5)
        game = phone.driver.current_window_handle
        phone.tap(button['x'] + button['width'] / 2, button['y'] + button['height'] / 2)
        deadline = time.time() + 5
        while len(phone.driver.window_handles) < 2 and time.time() < deadline:
            time.sleep(0.2)
        tabs = [h for h in phone.driver.window_handles if h != game]
        self.assertEqual(len(tabs), 1, 'no new tab for the cross-promotion link')
        # noopener: the new tab cannot reach back into the game's page.
        phone.driver.switch_to.window(tabs[0])
        self.assertIsNone(phone.driver.execute_script('return window.opener'))
        phone.driver.switch_to.window(game)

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

    def page_with_cmp_id(self, cmp_id):
        """A copy of the page whose launch scene has the given CMP id in place of the shipped
        placeholder, as a maker's build would (one digit, so the packed data keeps its size)."""
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        made, page = os.path.join(folder.name, 'made'), os.path.join(folder.name, 'page')
        shutil.copytree(PAGE_DIR, made)
        path = os.path.join(made, built(made, 'xmaspark.data'))
        with open(path, 'rb') as f:
            data = f.read()
        self.assertEqual(data.count(b'"cmpId":0,'), 1)
        with open(path, 'wb') as f:
            f.write(data.replace(b'"cmpId":0,', b'"cmpId":%d,' % cmp_id))
        stamp(made, page)
        server, url = serve(page)
        self.addCleanup(server.shutdown)
        return url

    def answered_not_personalised(self, url):
        """A phone on the page at url in the EEA whose form was answered "Ads that aren't
        personalised", and the TC string stored for it."""
        phone = self.phone(LANDSCAPE)
        phone.open(url + '?region=eea')
        phone.wait_until(2)
        phone.tap(0.7, 0.57)  # "Ads that aren't personalised"
        time.sleep(1.5)
        return phone, phone.store().get('IABTCF_TCString')

    def test_in_page_tags_get_the_stored_consent_through_the_iab_apis(self):
        tc_data = TC_DATA
        url = self.page_with_cmp_id(9)
        phone, tc = self.answered_not_personalised(url)
        self.assertEqual(phone.driver.execute_async_script(tc_data), [True, tc, True, 9, False])
        phone.driver.refresh()  # a tag asking at once waits for the game's answer
        self.assertEqual(phone.driver.execute_async_script(tc_data), [True, tc, True, 9, False])

        phone = self.phone(LANDSCAPE)
        phone.open(url)  # region other: nothing applies
        self.assertEqual(phone.driver.execute_async_script(tc_data), [True, None, False, 9, None])

        # The shipped placeholder id: the TCF API refuses, and says why; GPP answers the US choice.
        phone = self.phone(LANDSCAPE)
        phone.open(self.url + '?region=us-state')
        ping = phone.driver.execute_async_script(
            'const done = arguments[0], wait = () => __gpp("ping", (d, ok) => '
            'd && d.signalStatus === "ready" ? done([ok, d.gppString, d.applicableSections]) '
            ': setTimeout(wait, 100)); wait();')
        stored = phone.store()
        self.assertEqual(ping, [True, stored.get('IABGPP_HDR_GppString'), [7]])
        self.assertEqual(phone.driver.execute_async_script(tc_data), [False, None, None, None, None])
        self.assertTrue(any('cmpId is 0, a placeholder' in l for l in phone.console()))

    def test_the_consent_script_decodes_the_us_national_section_and_no_other(self):
        # The page keeps only the code of the section the kit writes: a string with another (US
        # California, as IAB's own encoder writes it) applies no section and says why.
        script, = [n for n in os.listdir(PAGE_DIR) if re.fullmatch(r'consent\.[0-9a-f]{16}\.js', n)]
        run = r'''
const errors = [];
global.window = globalThis;
global.document = {createElement: () => ({}), body: {appendChild() {}}};
window.addEventListener = () => {};
console.error = line => errors.push(line);
require('vm').runInThisContext(require('fs').readFileSync(process.argv[1], 'utf8'));
const got = [];
for (const [gpp, sid] of [['DBABLA~CAAQAAAAAABA.QA', '7'], ['DBABBg~BAQAAABA.QA', '8']]) {
  window.xmasparkConsent(9, 1, false, '', gpp, sid);
  __gpp('ping', d => got.push([d.applicableSections, Object.keys(d.parsedSections)]));
}
console.log(JSON.stringify([got, errors]));
'''
        out = subprocess.run(['node', '-e', run, os.path.join(PAGE_DIR, script)], check=True,
                             capture_output=True, text=True).stdout
        self.assertEqual(json.loads(out), [[[[7], ['usnat']], [[-1], []]], [
            'Consent: IABGPP_HDR_GppString does not decode (the page keeps no usca section); '
            'tags see no section']])

    def in_a_frame(self, phone, script, *args):
        """Runs `script` in a frame of an origin of its own on the page (sandboxed), where an
        ad's tag runs: it reaches the page through messages only."""
        phone.js('const f = document.createElement("iframe"); f.id = "tag";'
                 'f.setAttribute("sandbox", "allow-scripts"); document.body.appendChild(f);')
        phone.driver.switch_to.frame(phone.driver.find_element('id', 'tag'))
        try:
            return phone.driver.execute_async_script(script, *args)
        finally:
            phone.driver.switch_to.default_content()

    def framed_call(self, phone, locator, call):
        """A tag's call from a frame through the locator (FRAMED_CALL): the return it got."""
        got = self.in_a_frame(phone, FRAMED_CALL, locator, call)
        self.assertIsInstance(got, dict, got)  # else the frame found no locator
        return got

    def test_a_tag_in_a_frame_finds_the_apis_through_their_locator_frames(self):
        url = self.page_with_cmp_id(9)
        phone, tc = self.answered_not_personalised(url)
        reach = 'try { arguments[0](typeof parent.__tcfapi); } catch (e) { arguments[0](e.name); }'
        self.assertEqual(self.in_a_frame(phone, reach), 'SecurityError')  # messages only
        for text in (False, True):  # a call as an object, and as JSON text
            with self.subTest(text=text):
                call = {'__tcfapiCall': {'command': 'getTCData', 'version': 2, 'callId': 'tag-1'}}
                got = self.framed_call(phone, '__tcfapiLocator', json.dumps(call) if text else call)
                self.assertEqual((got['success'], got['callId']), (True, 'tag-1'), got)
                data = got['returnValue']
                self.assertEqual((data['tcString'], data['gdprApplies'], data['cmpId']),
                                 (tc, True, 9))
                self.assertFalse(data['purpose']['consents'].get('1', False))
        got = self.framed_call(phone, '__gppLocator',
                               {'__gppCall': {'command': 'ping', 'version': '1.1', 'callId': 'tag-1'}})
        self.assertEqual((got['success'], got['returnValue']['signalStatus'],
                          got['returnValue']['applicableSections']), (True, 'ready', [-1]), got)

    def test_for_children_tags_get_an_answer_that_carries_no_consent(self):
        url = self.page_with_cmp_id(9)
        phone = self.phone(LANDSCAPE)
        phone.open(url + '?scenario=children')
        self.assertEqual(phone.driver.execute_async_script(TC_DATA), [True, '', True, 9, False])
        got = self.framed_call(phone, '__tcfapiLocator',
                               {'__tcfapiCall': {'command': 'ping', 'version': 2, 'callId': 'tag-1'}})
        self.assertEqual((got['success'], got['returnValue']['gdprApplies']), (True, True), got)
        # Under GPP, the US section with every opt-out: no sale, sharing or targeted ads.
        self.assertEqual(phone.driver.execute_async_script('''
const done = arguments[0], fields = ['Sale', 'Sharing', 'TargetedAdvertising'], values = [];
const wait = () => __gpp('ping', d => {
  if (!d || d.signalStatus !== 'ready') return setTimeout(wait, 100);
  fields.forEach(f => __gpp('getField', v => {
    values.push(v);
    if (values.length === fields.length) done([d.applicableSections, values]);
  }, 'usnat.' + f + 'OptOut'));
});
wait();'''), [[7], [1, 1, 1]])

        # The shipped placeholder id: the TCF API answers each call with a refusal.
        phone = self.phone(LANDSCAPE)
        phone.open(self.url + '?scenario=children')
        self.assertEqual(phone.driver.execute_async_script(TC_DATA), [False, None, None, None, None])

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

    def test_a_scenarios_first_lines_are_read_as_headless_reads_them(self):
        # `audience children` among them: every request tagged, no app-open ad.
        phone = self.phone(LANDSCAPE)
        phone.open(self.url + '?scenario=children')
        deadline = time.time() + 60
        while not any(l.startswith('scenario children: ') for l in phone.console()) \
                and time.time() < deadline:
            time.sleep(0.5)
        self.assertIn('scenario children: passed', phone.lines, '\n'.join(phone.lines[-5:]))
        # The gate the scenario passed opened its link in a tab of its own: back to the game's.
        game = phone.driver.current_window_handle
        for tab in phone.driver.window_handles:
            if tab != game:
                phone.driver.switch_to.window(tab)
                phone.driver.close()
        phone.driver.switch_to.window(game)
        # Played on from there: the gate before a cross-promotion link, as a screen reader
        # finds it: its question and its answers, and nothing of the menu under it.
        phone.js('[...document.querySelectorAll("#controls > button")]'
                 '.find(b => b.textContent == "More games").click()')
        time.sleep(1)
        mirrored = phone.js('return [...document.querySelectorAll("#controls > *")]'
                            '.map(e => e.tagName + " " + e.textContent)')
        self.assertTrue(any(m.startswith('P Ask a grown-up: what is ') for m in mirrored), mirrored)
        self.assertIn('BUTTON Cancel', mirrored)
        self.assertEqual(len([m for m in mirrored if re.fullmatch(r'BUTTON \d+', m)]), 4, mirrored)
        self.assertNotIn('BUTTON Play', mirrored)
        self.assertEqual(axe_violations(phone), [], 'the gate')

    def test_a_recorded_play_replays_headless_with_the_same_log(self):
        phone = self.phone(LANDSCAPE)
        phone.open(self.url + '?record')
        phone.wait_until(4.5)
        save = 'document.getElementById("record")'

        def clear_of_the_ad():
            # Under a full-screen ad the control is gone: the ad's close X gets its press.
            self.assertEqual(phone.js('return getComputedStyle(%s).visibility' % save), 'hidden')
            x, y = phone.at(0.94, 0.06)
            self.assertEqual(phone.js('return document.elementFromPoint(%f, %f).id' % (x, y)),
                             'canvas')
        watch_an_ad(phone, clear_of_the_ad)
        # And wherever it is, it lies clear of an ad's close and skip controls.
        left, top, right, bottom = phone.js(
            'const r = %s.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom];'
            % save)
        for control in ((0.9, 0.02, 0.08, 0.08), (0.78, 0.88, 0.2, 0.1)):
            x0, y0 = phone.at(control[0], control[1])
            x1, y1 = phone.at(control[0] + control[2], control[1] + control[3])
            self.assertTrue(right <= x0 or left >= x1 or bottom <= y0 or top >= y1,
                            'Save recording over an ad control at %s' % (control,))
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
        privacy = lambda: (lambda r, g, b: b > 35 and r < 30 and g < 40)(*phone.pixel(0.5, 0.7))
        phone.tap(0.24, 0.76)  # Privacy
        time.sleep(1)
        self.assertTrue(privacy(), 'no privacy screen')
        phone.driver.back()  # the privacy screen's Done
        time.sleep(1)
        self.assertFalse(privacy(), 'back left the privacy screen up')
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
        self.assertIsNone(phone.js('return window.lockedTo'), 'the screen is locked to a side')
        loudest = lambda: phone.driver.execute_async_script(LOUDEST)
        self.assertGreater(loudest(), 0.01, 'the menu is silent')
        pressed = lambda: phone.js('return document.getElementById("mute").ariaPressed')
        self.assertEqual(pressed(), 'true', '"Sound" is pressed while the sound plays')
        phone.key('KeyM', 'm')
        self.assertEqual(loudest(), 0)
        self.assertEqual(pressed(), 'false')
        # Muted, the page starts muted again: the choice is kept outside the game's store.
        phone.open(self.url)
        phone.wait_until(4.5)
        self.assertEqual(pressed(), 'false', 'the mute is forgotten on a reload')
        self.assertEqual(phone.js('return localStorage.getItem("xmaspark.muted")'), 'true')
        phone.tap(0.3, 0.3)
        self.assertEqual(phone.wait_for('return AL.currentCtx.audioCtx.state == "running" && 1'), 1)
        self.assertEqual(loudest(), 0)
        phone.js('document.getElementById("mute").click()')
        self.assertEqual(pressed(), 'true')
        self.assertGreater(loudest(), 0.01, 'the mute control does not unmute')
        phone.js(HIDE, True)
        self.assertEqual(phone.wait_for('return AL.currentCtx.audioCtx.state == "suspended" && 1'), 1)
        phone.js(HIDE, False)
        self.assertEqual(phone.wait_for('return AL.currentCtx.audioCtx.state == "running" && 1'), 1)

    def test_every_control_drawn_is_named_and_reached_by_the_keyboard(self):
        phone = self.phone(LANDSCAPE)
        phone.open(self.url + '?log=all')  # the menu logs the chosen child as a bare number
        phone.wait_until(4.5)
        mirrors = lambda: phone.js(
            'return [...document.querySelectorAll("#controls > button")].map(b => {'
            '  const r = b.getBoundingClientRect();'
            '  return [b.textContent, r.left + r.width / 2, r.top + r.height / 2, r.left + r.width / 8];'
            '});')
        named = {m[0]: m for m in mirrors()}
        for name in ('Play', 'Next child', 'Privacy', 'Rewards', 'Watch an ad', 'More games'):
            self.assertIn(name, named)
        # Each lies over its control: the play button's red under "Play", beside its triangle.
        left, top, width, height = phone.canvas()
        _, x, y, edge = named['Play']
        self.assertTrue(red(phone.pixel((edge - left) / width, (y - top) / height)))
        # Tab moves through them and Enter presses: the next child is chosen (the menu logs 2).
        key = lambda code, vk, text='': phone.cdp('Input.dispatchKeyEvent', {
            'type': 'keyDown', 'code': code, 'key': code, 'windowsVirtualKeyCode': vk,
            'text': text}) and None or phone.cdp('Input.dispatchKeyEvent', {
            'type': 'keyUp', 'code': code, 'key': code, 'windowsVirtualKeyCode': vk})
        for _ in range(len(named) + 1):
            if phone.js('return document.activeElement.textContent') == 'Next child':
                break
            key('Tab', 9)
        self.assertEqual(phone.js('return document.activeElement.textContent'), 'Next child')
        key('Enter', 13, '\r')
        time.sleep(0.5)
        self.assertIn('2', phone.console())
        # A finger still reaches the canvas through them.
        self.assertEqual(phone.js('return document.elementFromPoint(%f, %f).id' % (x, y)), 'canvas')
        self.assertEqual(axe_violations(phone), [])

    def test_every_screen_speaks_the_players_language_and_passes_axe(self):
        phone = self.phone(LANDSCAPE)
        phone.cdp('Page.addScriptToEvaluateOnNewDocument', {'source': GERMAN})
        phone.open(self.url)
        phone.wait_until(4.5)
        names = lambda: phone.js('return [...document.querySelectorAll("#controls > *")]'
                                 '.map(e => e.textContent)')
        self.assertEqual(phone.js('return document.documentElement.lang'), 'de')
        self.assertEqual(phone.js('return document.getElementById("mute").ariaLabel'), 'Ton')
        self.assertEqual(phone.js('return document.getElementById("controls").ariaLabel'),
                         'Weihnachtspark')
        for name in ('Spielen', 'Nächstes Kind', 'Datenschutz', 'Prämien', 'Werbung ansehen'):
            self.assertIn(name, names())
        self.assertEqual(axe_violations(phone), [], 'the menu')
        phone.tap(0.9, 0.78)  # Werbung ansehen: the panel's title is read before its buttons
        time.sleep(1)
        shown = names()
        self.assertIn('Schau Werbung an und bekomm 25 Münzen', shown)
        self.assertLess(shown.index('Schau Werbung an und bekomm 25 Münzen'),
                        shown.index('Schließen'))
        self.assertEqual(axe_violations(phone), [], 'the watch-an-ad panel')
        phone.driver.back()  # its Close
        time.sleep(1)
        self.assertNotIn('Schließen', names())
        # Each screen from the menu: where it is tapped open, how long it takes, a name it shows;
        # back returns to the menu from all but the last.
        for screen, (x, y), opening, name in (('the privacy screen', (0.24, 0.76), 1, 'Einverstanden'),
                                              ('the rewards screen', (0.72, 0.78), 2, 'Zurück zum Menü'),
                                              ('the park', (0.5, 0.06), 1.5, 'Pause')):
            phone.tap(x, y)
            time.sleep(opening)
            self.assertIn(name, names(), screen)
            self.assertEqual(axe_violations(phone), [], screen)
            if screen != 'the park':
                phone.driver.back()
                time.sleep(opening)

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

    def test_the_loading_bar_counts_the_program_and_the_data_as_they_arrive(self):
        # On a slow link the bar is sampled as the files come, each sample held against the bytes
        # of the program and the data the browser had received by then (its network log).
        phone = self.phone(LANDSCAPE, network_log=True)
        phone.throttle(250_000)
        phone.cdp('Page.addScriptToEvaluateOnNewDocument', {'source': BAR_WATCH})
        phone.open(self.url)
        self.assertTrue(phone.wait_for('return Module.firstFrameAt', 90), 'no first frame')
        samples = phone.js('return window.bar')
        names = [phone.js('return document.getElementById(arguments[0]).href', i).split('/')[-1]
                 for i in ('program', 'data')]
        sizes = [os.path.getsize(os.path.join(PAGE_DIR, n)) for n in names]
        offsets, arrived, ends = {}, [], {}
        for event in phone.network():
            p = event['params']
            if event['method'] == 'Network.requestWillBeSent' and \
                    p['request']['url'].split('/')[-1] in names:
                offsets[p['requestId']] = (p['wallTime'] - p['timestamp'], p['request']['url'])
            elif event['method'] == 'Network.dataReceived' and p['requestId'] in offsets:
                at = 1000 * (p['timestamp'] + offsets[p['requestId']][0])
                arrived.append((at, p['dataLength']))
                ends[offsets[p['requestId']][1].split('/')[-1]] = at
        self.assertEqual(len(offsets), 2, 'the program and the data are each fetched once')
        self.assertEqual(sum(n for _, n in arrived), sum(sizes))

        def received(by):
            return sum(n for at, n in arrived if at <= by)
        self.assertTrue(all(total == sum(sizes) for _, _, total, _ in samples), samples[:3])
        during = [(at, counted) for at, counted, _, status in samples if status != 'Starting…']
        self.assertGreater(len(during), 10, 'the download was not seen')
        for at, counted in during:
            # Never ahead of what has come, at most a quarter of a second behind it.
            self.assertLessEqual(counted, received(at + 50), at)
            self.assertGreaterEqual(counted, received(at - 250), at)
        data_in = min(counted for at, counted, _, _ in samples if at >= ends[names[1]])
        self.assertLess(data_in, sum(sizes) / 2, 'the bar is full with the program still coming')
        starting = [counted for _, counted, _, status in samples if status == 'Starting…']
        self.assertTrue(starting, 'no "Starting…" before the first frame')
        self.assertTrue(all(counted == sum(sizes) for counted in starting))

    def test_a_new_build_runs_its_own_files_only(self):
        with tempfile.TemporaryDirectory() as folder:
            page, made = os.path.join(folder, 'page'), os.path.join(folder, 'made')
            shutil.copytree(PAGE_DIR, page)
            server, url = serve(page)
            self.addCleanup(server.shutdown)
            phone = self.phone(LANDSCAPE)
            phone.open(url)
            self.assertTrue(phone.wait_for(
                'navigator.serviceWorker.ready.then(r => window.state = r.active.state);'
                'return window.state == "activated"', 30), 'no worker active')
            old, old_cache = set(os.listdir(page)), phone.driver.execute_async_script(
                'caches.keys().then(k => arguments[0](k[0]))')
            # The next build: its script differs (it says so on the console), the rest is as it was.
            shutil.copytree(PAGE_DIR, made)
            script = built(made, 'xmaspark.js')
            with open(os.path.join(made, script), 'a') as f:
                f.write('\nconsole.log("the next build");\n')
            stamp(made, page)
            new = set(os.listdir(page))
            self.assertNotIn(script, new)
            phone.open(url)  # the old version whole, from the old worker; the new one installs
            self.assertTrue(phone.wait_for('return Module.firstFrameAt', 30), 'no first frame')
            phone.wait_for('Module.pauseMainLoop(); return true')
            self.assertTrue(phone.wait_for(
                'caches.keys().then(k => window.kept = k); return window.kept && '
                'window.kept.length == 1 && window.kept[0] != %s' % json.dumps(old_cache), 90),
                'the old stays')
            phone.console()
            phone.lines = []
            phone.open(url)
            self.assertTrue(phone.wait_for('return Module.firstFrameAt', 30), 'no first frame')
            self.assertIn('the next build', phone.console())
            loaded = set(phone.js("return performance.getEntriesByType('resource')"
                                  ".map(e => new URL(e.name).pathname.slice(1))"))
            self.assertTrue(loaded, 'nothing loaded')
            self.assertEqual(loaded - new, set(), 'files of the old build')
            kept = phone.driver.execute_async_script(
                'caches.keys().then(k => caches.open(k[0])).then(c => c.keys())'
                '.then(r => arguments[0](r.map(q => new URL(q.url).pathname.slice(1))))')
            self.assertEqual(set(kept) - new, set(), 'the worker keeps files of the old build')
            self.assertTrue(old - new, 'the old build had names of its own')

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
        program = built(PAGE_DIR, 'xmaspark.wasm')
        with open(os.path.join(PAGE_DIR, program), 'rb') as f:
            wasm = f.read()
        for encoding in ('gzip, deflate, br', None):
            request = urllib.request.Request(base + program)
            if encoding:
                request.add_header('Accept-Encoding', encoding)
            with urllib.request.urlopen(request) as r:
                self.assertEqual(r.headers['Content-Type'], 'application/wasm')
                self.assertEqual(r.headers['Content-Encoding'], 'gzip' if encoding else None)
                body = r.read()
                self.assertEqual(gzip.decompress(body) if encoding else body, wasm)
        measured = figures.measure(PAGE_DIR)
        print('\nfigures:', measured, file=sys.stderr)
        # Everything a first visit downloads: the worker, and every file it keeps (the icons too).
        self.assertLessEqual(measured['gzipped bytes'], 800_000)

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

    def test_plays_under_its_policy_and_refuses_to_be_framed(self):
        phone = self.phone(LANDSCAPE)
        phone.cdp('Page.addScriptToEvaluateOnNewDocument', {'source': VIOLATIONS})
        phone.open(self.url)
        phone.wait_until(4.5)
        self.assertTrue(red(phone.pixel(0.45, 0.06)), 'no play button on the menu')
        phone.tap(0.5, 0.06)
        time.sleep(1.5)
        self.assertFalse(red(phone.pixel(0.45, 0.06)), 'the park did not open')
        self.assertEqual(phone.js('return window.violations'), [])
        self.assertTrue(phone.wait_for(
            'navigator.serviceWorker.ready.then(r => window.state = r.active.state);'
            'return window.state == "activated"'), 'no worker under the policy')
        # Another site's page framing the game: the browser shows it nothing.
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, 'frame.html'), 'w') as f:
                f.write('<iframe id="game" src="%s" width="400" height="300"></iframe>' % self.url)
            other = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(
                QuietHandler, directory=folder))
            threading.Thread(target=other.serve_forever, daemon=True).start()
            self.addCleanup(other.shutdown)
            phone.open('http://127.0.0.1:%d/frame.html' % other.server_address[1])
            time.sleep(2)
            phone.driver.switch_to.frame('game')
            framed = phone.js('return location.href')
            phone.driver.switch_to.default_content()
            self.assertEqual(framed, 'chrome-error://chromewebdata/')

    def test_the_meta_tag_carries_the_served_policy(self):
        with open(os.path.join(PAGE_DIR, 'index.html'), encoding='utf-8') as f:
            page = f.read()
        meta = re.search(r'<meta http-equiv="Content-Security-Policy" content="([^"]*)">', page)
        self.assertIsNotNone(meta, 'no policy in the page')
        self.assertEqual(meta.group(1), web_server.policy(page, header=False),
                         'the inline scripts changed: python3 app/web/serve.py --policy '
                         'app/web/index.html gives the meta tag its new policy')


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class ServerTest(unittest.TestCase):
    """app/web/serve.py on its own: what it answers, without a browser."""

    @classmethod
    def setUpClass(cls):
        cls.server, url = serve(PAGE_DIR)
        cls.port = cls.server.server_address[1]

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()

    def raw(self, request):
        """The status line and headers of the answer to bytes sent as they are."""
        with socket.create_connection(('127.0.0.1', self.port), timeout=10) as s:
            s.sendall(request)
            answer = b''
            while b'\r\n\r\n' not in answer:
                got = s.recv(65536)
                if not got:
                    break
                answer += got
        head = answer.split(b'\r\n\r\n')[0].decode('latin-1').split('\r\n')
        return head[0], dict(line.split(': ', 1) for line in head[1:] if ': ' in line)

    def get(self, path, **headers):
        connection = http.client.HTTPConnection('127.0.0.1', self.port, timeout=10)
        connection.request('GET', path, headers=headers)
        r = connection.getresponse()
        r.read()
        connection.close()
        return r

    def test_a_malformed_request_gets_its_status_and_the_security_headers(self):
        for name, request, status in (
                ('a 70 000-character path', b'GET /' + b'a' * 70000 + b' HTTP/1.1\r\n\r\n', 414),
                ('an unknown version', b'GET / HTTP/9.9\r\n\r\n', 505),
                ('a garbage request line', b'\x01\x02 garbage\r\n\r\n', 400),
                ('a method it does not serve', b'DELETE / HTTP/1.1\r\n\r\n', 501)):
            with self.subTest(name):
                line, headers = self.raw(request)
                self.assertTrue(line.startswith('HTTP/1.') and line.split()[1] == str(status),
                                line)
                self.assertIn("frame-ancestors 'none'", headers['Content-Security-Policy'])
                self.assertEqual(headers['X-Content-Type-Options'], 'nosniff')
                self.assertEqual(headers['Referrer-Policy'], 'no-referrer')

    def test_no_folder_is_listed(self):
        self.assertEqual(self.get('/scenarios/').status, 404)
        self.assertEqual(self.get('/scenarios/purchase.scenario').status, 200)

    def test_caching_digested_names_for_a_year_and_the_rest_each_visit_with_304(self):
        with tempfile.TemporaryDirectory() as folder:
            for name in ('index.html', 'app.0123456789abcdef.js'):
                with open(os.path.join(folder, name), 'w') as f:
                    f.write('<p>x</p>' if name.endswith('html') else 'var x;')
                with open(os.path.join(folder, name + '.gz'), 'wb') as f:
                    f.write(gzip.compress(b'x'))
            server, _ = serve(folder)
            self.addCleanup(server.server_close)
            self.addCleanup(server.shutdown)
            port = server.server_address[1]
            for path, cache in (('/', 'no-cache'), ('/index.html', 'no-cache'),
                                ('/app.0123456789abcdef.js', 'public, max-age=31536000, immutable')):
                for encoding in ('gzip', 'identity'):
                    with self.subTest(path=path, encoding=encoding):
                        def get(**headers):
                            c = http.client.HTTPConnection('127.0.0.1', port, timeout=10)
                            c.request('GET', path, headers={'Accept-Encoding': encoding, **headers})
                            r = c.getresponse()
                            r.read()
                            c.close()
                            return r
                        first = get()
                        self.assertEqual(first.status, 200)
                        self.assertEqual(first.headers['Cache-Control'], cache)
                        self.assertEqual(get(**{'If-None-Match': first.headers['ETag']}).status, 304)
                        self.assertEqual(get(**{'If-Modified-Since': first.headers['Last-Modified']}
                                             ).status, 304)
                        again = get(**{'If-None-Match': '"another"'})
                        self.assertEqual(again.status, 200)

    def test_help_and_a_short_command_line(self):
        serve_py = os.path.join(SOURCE, 'app', 'web', 'serve.py')
        shown = subprocess.run([sys.executable, serve_py, '--help'], capture_output=True, text=True)
        self.assertEqual(shown.returncode, 0, shown.stderr)
        self.assertIn('FOLDER', shown.stdout.upper())
        short = subprocess.run([sys.executable, serve_py, 'build/web'], capture_output=True, text=True)
        self.assertEqual(short.returncode, 2)
        self.assertIn('needs FOLDER HOST PORT', short.stderr)


if __name__ == '__main__':
    unittest.main(argv=sys.argv[:1], verbosity=2)
