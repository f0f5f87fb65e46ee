"""The web page in Debian's headless Chromium: the first paint against a
picture composed from the same pictures at the design's places, drawn by the
page from the browser's decoding and taken as shown by the program, or drawn
by the program where a first-scene picture is not one the browser draws as
the program does; the cat's
walk and its speed field (text of any length, an input method's word), every
control's place and the tab order, the page around the window in the window's
colour, the about dialog, the error box for a
missing or broken picture, the exit, and what a screen reader finds in
Chromium's accessibility tree.

Usage: web_test.py SITE_DIR BMP_TO_PPM [TEST...]"""
import base64
import io
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

from PIL import Image, ImageChops
from selenium.common.exceptions import ElementClickInterceptedException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from design_literals import ABOUT, FORM4, PANEL, PANEL_PLACE, TAB_ORDER
from web_browser import FIRST_SCENE_SHOWN, chromium, serve

SITE = Path(sys.argv[1]).resolve() if __name__ == "__main__" else None
BMP_TO_PPM = sys.argv[2] if __name__ == "__main__" else None

WINDOW_COLOUR = (0xEF, 0xEF, 0xEF)
# The first scene: picture file, left, top, and the sprite's size, bottom first.
FIRST_SCENE = [
    ("oak.bmp", 0, 0, 1017, 633),
    ("kis.bmp", 430, 408, 97, 97),
    ("house1.bmp", 850, 350, 97, 97),
    ("solider.bmp", 0, 408, 50, 89),
]
# The walking cat's frames: 97 x 97 at top 408 on a track from 180 to 660.
CAT_TOP, CAT_SIZE, TRACK_LEFT, TRACK_RIGHT, CAT_STEP = 408, 97, 180, 660, 20


def picture(name, site=None):
    ppm = subprocess.run([BMP_TO_PPM, str((site or SITE) / name)], check=True,
                         capture_output=True).stdout
    return Image.open(io.BytesIO(ppm)).convert("RGB")


def composed(layers, site=None):
    scene = Image.new("RGB", (1017, 633), WINDOW_COLOUR)
    for name, left, top, width, height in layers:
        image = picture(name, site)
        scene.paste(image.crop((0, 0, min(width, image.width), min(height, image.height))),
                    (left, top))
    return scene


def data_url_image(url):
    return Image.open(io.BytesIO(base64.b64decode(url.split(",", 1)[1]))).convert("RGB")


def same(a, b):
    return a.size == b.size and ImageChops.difference(a, b).getbbox() is None


def accessible(driver):
    """What a screen reader finds in the page: Chromium's accessibility tree,
    each node as (role, name, value, description, properties)."""
    found = []
    for node in driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]:
        if node.get("ignored"):
            continue
        field = lambda key: node.get(key, {}).get("value")
        properties = {p["name"]: p["value"].get("value", p["value"].get("relatedNodes"))
                      for p in node.get("properties", [])}
        found.append((field("role"), field("name"), field("value"), field("description"), properties))
    return found


def cat_positions(places, since=0.0):
    """(time, left) of each new place of the walking cat after `since`: where
    the puts showed its frames, in order, repeats of one place dropped."""
    steps = []
    last = None
    for place in places:
        if place["t"] < since:
            continue
        if place["x"] != last:
            steps.append((place["t"], place["x"]))
            last = place["x"]
    return steps


class WebPageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls._stack = __import__("contextlib").ExitStack()
        cls.url = cls._stack.enter_context(serve(SITE))
        cls.driver = cls._stack.enter_context(chromium())

    @classmethod
    def tearDownClass(cls):
        cls._stack.close()

    def open(self, url=None):
        self.driver.get(url or self.url)
        WebDriverWait(self.driver, 10).until(lambda d: d.execute_script(FIRST_SCENE_SHOWN))

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def now(self):
        return self.js("return performance.now()")

    def paints(self):
        return self.js("return window.scenePaints")

    def cat_places(self):
        return self.js("return window.catPlaces")

    def by_id(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def test_first_paint_is_the_first_scene(self):
        self.open()
        first = data_url_image(self.js("return window.firstScenePaint"))
        self.assertTrue(same(first, composed(FIRST_SCENE)), "first paint differs from the scene")
        # The page drew it from the pictures, each at its sprite's place
        # clipped to the sprite, before the program ran; the program took it
        # as shown and puts only what changes.
        time.sleep(1)
        paints = self.paints()
        drawn = [(p["x"], p["y"], p["w"], p["h"]) for p in paints if p["beforeProgram"]]
        self.assertEqual(drawn, [(0, 0, 1017, 633), (430, 408, 97, 97), (850, 350, 97, 97),
                                 (0, 408, 50, 89)])
        puts = [p for p in paints if not p["beforeProgram"]]
        self.assertTrue(puts, "no tick was put in a second")
        self.assertFalse([p for p in puts if p["w"] * p["h"] >= 1017 * 633 // 2],
                         "the program drew the scene again")
        canvas = self.js("const c = document.getElementById('scene');"
                         "return [c.width, c.height, c.clientWidth, c.clientHeight,"
                         " getComputedStyle(c).imageRendering]")
        self.assertEqual(canvas, [1017, 633, 1017, 633, "pixelated"])

    def rect(self, element):
        return self.js("const r = arguments[0].getBoundingClientRect();"
                       "return [r.left, r.top, r.width, r.height]", element)

    def assert_places(self, parent, controls):
        """Each control's caption and place in `parent`, as read from the page."""
        origin = self.rect(parent)
        for element_id, caption, place in controls:
            with self.subTest(element_id):
                element = self.by_id(element_id)
                box = self.rect(element)
                self.assertEqual((box[0] - origin[0], box[1] - origin[1], box[2], box[3]), place)
                if caption:
                    self.assertEqual(element.text, caption)

    def test_every_control_at_its_design_place(self):
        self.open()
        scene = self.rect(self.by_id("scene"))
        panel = self.rect(self.by_id("Panel1"))
        self.assertEqual([panel[0] - scene[0], panel[1] - scene[1]] + panel[2:], list(PANEL_PLACE))
        self.assert_places(self.by_id("Panel1"), PANEL)
        for element_id, caption, _ in PANEL:
            if caption:
                self.assertEqual(self.by_id(element_id).tag_name, "button")

        self.by_id("Button5").click()
        dialog = self.by_id("Form4")
        self.assertEqual(tuple(self.rect(dialog)), FORM4)
        client = dialog.find_element(By.CLASS_NAME, "client")
        self.assertEqual(self.rect(client)[2:], [329, 152])
        self.assert_places(client, ABOUT)
        # In the screenshot nothing covers the picture or the author's line.
        shot = Image.open(io.BytesIO(client.screenshot_as_png)).convert("RGB")
        drawn = self.js("const c = document.getElementById('Form4Image1');"
                        "return c.toDataURL('image/png')")
        left, top, width, height = ABOUT[1][2]
        self.assertTrue(same(shot.crop((left, top, left + width, top + height)), data_url_image(drawn)),
                        "the about picture is covered")
        left, top, width, height = ABOUT[0][2]
        line = shot.crop((left, top, left + width, top + height)).convert("L")
        self.assertLess(line.getextrema()[0], 64, "no dark text in the author's line")
        dialog.send_keys(Keys.ESCAPE)
        edit = self.by_id("SpinEdit1Edit")
        self.assertEqual(edit.get_property("value"), "8")
        self.assertEqual(self.js("return arguments[0].labels[0].textContent", edit), "скорость кошки")
        self.js("document.getElementById('Button5').focus()")
        order = ["Button5"]
        for _ in TAB_ORDER[1:]:
            self.driver.switch_to.active_element.send_keys(Keys.TAB)
            order.append(self.driver.switch_to.active_element.get_attribute("id"))
        self.assertEqual(order, TAB_ORDER)

    def test_page_around_the_window_in_the_windows_colour(self):
        self.open()
        shot = Image.open(io.BytesIO(self.driver.get_screenshot_as_png())).convert("RGB")
        width, height = shot.size
        # The screen is larger than the window (1017 x 705) on both sides.
        for box in [(1017, 0, width, height), (0, 705, width, height)]:
            with self.subTest(box):
                self.assertEqual([colour for _, colour in shot.crop(box).getcolors()], [WINDOW_COLOUR])

    def test_what_a_screen_reader_finds(self):
        self.open()
        found = accessible(self.driver)
        roles = lambda role: [node for node in found if node[0] == role]
        spin = roles("spinbutton")
        self.assertEqual([node[1:3] for node in spin], [("скорость кошки", 8)])
        self.assertEqual(spin[0][4]["valuetext"], "8")
        arrows = [(node[1], node[4].get("controls")) for node in roles("button") if node[1] in ("больше", "меньше")]
        self.assertEqual(arrows, [("больше", "SpinEdit1Edit"), ("меньше", "SpinEdit1Edit")])
        image = roles("image")
        self.assertEqual([node[1] for node in image], ["Лукоморье"])
        self.assertTrue(image[0][3].startswith("Дуб зеленый у моря"), image[0][3])

        edit = self.by_id("SpinEdit1Edit")
        edit.send_keys(Keys.CONTROL, "a")
        edit.send_keys("16", Keys.ARROW_UP)
        spin = [node for node in accessible(self.driver) if node[0] == "spinbutton"]
        self.assertEqual((spin[0][2], spin[0][4]["valuetext"]), (17, "17"))

        self.by_id("Button5").click()
        dialogs = [node for node in accessible(self.driver) if node[0] == "dialog"]
        self.assertEqual([(node[1], node[4].get("modal")) for node in dialogs], [("Об авторе", True)])
        self.by_id("Form4").send_keys(Keys.ESCAPE)

    def test_speed_field_takes_what_the_desktop_field_takes(self):
        self.open()
        edit = self.by_id("SpinEdit1Edit")
        edit.send_keys(Keys.END, "x y", Keys.ENTER, "*")
        self.assertEqual(edit.get_property("value"), "8")
        edit.send_keys("-+0.")
        self.assertEqual(edit.get_property("value"), "8-+0.")
        edit.send_keys(Keys.CONTROL, "a")
        edit.send_keys("2147483647", Keys.ARROW_UP)
        self.assertEqual(edit.get_property("value"), "-2147483648")
        edit.send_keys(Keys.CONTROL, "a")
        edit.send_keys("12", Keys.ARROW_DOWN, Keys.ARROW_DOWN)
        self.assertEqual(edit.get_property("value"), "10")
        self.by_id("SpinEdit1Up").click()
        self.assertEqual(edit.get_property("value"), "11")
        self.by_id("SpinEdit1Down").click()
        self.by_id("SpinEdit1Down").click()
        self.assertEqual(edit.get_property("value"), "9")
        # An input method's word is filtered when it commits.
        self.driver.execute_cdp_cmd("Input.imeSetComposition",
                                    {"text": "1я", "selectionStart": 2, "selectionEnd": 2})
        self.driver.execute_cdp_cmd("Input.insertText", {"text": "1я2"})
        self.assertEqual(edit.get_property("value"), "912")
        # A paste goes in up to its first line break.
        self.paste(edit, "5\n6")
        self.assertEqual(edit.get_property("value"), "5")

    def test_speed_field_arrows_step_as_the_desktops(self):
        self.open()
        edit = self.by_id("SpinEdit1Edit")
        up = self.by_id("SpinEdit1Up")
        # The right and middle buttons step nothing; a click that no pointer
        # made (a screen reader's action, a script's click()) steps once.
        ActionChains(self.driver).context_click(up).perform()
        self.js("arguments[0].dispatchEvent(new PointerEvent('pointerdown', "
                "{bubbles: true, button: 1, pointerId: 1}))", up)
        self.assertEqual(edit.get_property("value"), "8")
        self.js("arguments[0].click()", up)
        self.assertEqual(edit.get_property("value"), "9")
        # Held: off the arrow the steps pause, back on it they go on at 100 ms.
        ActionChains(self.driver).click_and_hold(up).move_to_element(self.by_id("Button3")).perform()
        time.sleep(0.8)
        self.assertEqual(edit.get_property("value"), "10", "a step while off the arrow")
        ActionChains(self.driver).move_to_element(up).perform()
        time.sleep(0.35)
        ActionChains(self.driver).release().perform()
        self.assertGreaterEqual(int(edit.get_property("value")), 11, "no step once back on the arrow")
        held = edit.get_property("value")
        time.sleep(0.5)
        self.assertEqual(edit.get_property("value"), held, "a step after the release")

    def paste(self, element, text):
        self.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"],
            "origin": self.url.rstrip("/")})
        self.driver.execute_async_script(
            "navigator.clipboard.writeText(arguments[0]).then(arguments[1])", text)
        element.send_keys(Keys.CONTROL, "a")
        element.send_keys(Keys.CONTROL, "v")

    def step_gaps(self, seconds):
        """The walking cat's steps in the next `seconds`, as gaps in ms."""
        since = self.now()
        time.sleep(seconds)
        steps = cat_positions(self.cat_places(), since)
        return [b[0] - a[0] for a, b in zip(steps, steps[1:])]

    def assert_speed(self, gaps, speed):
        if speed == 0:
            self.assertEqual(gaps, [], "the cat walks at speed 0")
        else:
            # The mean: a timer that wakes late runs the step it missed at once.
            self.assertTrue(gaps and 75 < statistics.mean(gaps) < 400, f"steps {gaps} ms apart, not 125")

    def test_text_of_any_length_reads_by_the_fields_rule(self):
        self.open()
        edit = self.by_id("SpinEdit1Edit")
        self.by_id("Button1").click()
        # Pasted text and what it reads: 8 steps a second (125 ms apart, where
        # the walk began at 800 ms; the bound leaves room for a busy machine),
        # or 0, which halts the cat.
        for name, text, speed in [
            ("a million leading zeros", "+" + "0" * 1_000_000 + "8", 8),
            ("2,000,000 digits, past the range", "1" * 2_000_000, 0),
        ]:
            with self.subTest(name):
                self.paste(edit, text)
                self.assertEqual(len(edit.get_property("value")), len(text))
                time.sleep(0.3)
                gaps = self.step_gaps(1.5)
                self.assert_speed(gaps, speed)
        edit.send_keys(Keys.ARROW_UP)
        self.assertEqual(edit.get_property("value"), "1")
        edit.send_keys(Keys.CONTROL, "a")
        edit.send_keys("8")
        time.sleep(0.3)
        self.assert_speed(self.step_gaps(1.5), 8)
        self.assertEqual(self.js("return window.pageErrors"), [])

    def test_cat_walks_at_the_speed_fields_interval(self):
        self.open()
        edit = self.by_id("SpinEdit1Edit")
        start = self.now()
        self.by_id("Button1").click()
        time.sleep(3.6)
        state = self.js("return [window.catPlaces, document.getElementById('scene')"
                        ".toDataURL('image/png')]")
        steps = cat_positions(state[0], start)
        # The sitting cat's place put again, the walking cat from 408 rightwards.
        self.assertTrue(any(p["t"] >= start and p["x"] <= 430 and p["y"] <= CAT_TOP
                            and p["x"] + p["w"] >= 430 + CAT_SIZE and p["y"] + p["h"] >= CAT_TOP + CAT_SIZE
                            for p in self.paints()), "the sitting cat's place was not put")
        self.assertEqual([x for _, x in steps][:3], [428, 448, 468])
        gaps = [b[0] - a[0] for a, b in zip(steps[1:], steps[2:])]
        self.assertTrue(600 < statistics.median(gaps) < 1000, f"steps {gaps} ms apart, not 800")
        scene = data_url_image(state[1])
        left = steps[-1][1]
        frame = scene.crop((left, CAT_TOP, left + CAT_SIZE, CAT_TOP + CAT_SIZE))
        self.assertTrue(any(same(frame, picture(name).crop((0, 0, CAT_SIZE, CAT_SIZE)))
                            for name in ("kis1.bmp", "kis2.bmp")), "no walking frame at the cat's place")

        # 16 steps a second: 62 ms apart, along the track with its jumps.
        edit.send_keys(Keys.CONTROL, "a")
        edit.send_keys("16")
        fast = self.now()
        time.sleep(2.5)
        steps = cat_positions(self.cat_places(), fast)
        self.assertGreater(len(steps), 12, f"only {len(steps)} steps in 2.5 s at 16 a second")
        for (_, a), (_, b) in zip(steps, steps[1:]):
            self.assertEqual(b, a + CAT_STEP if a < TRACK_RIGHT else TRACK_LEFT, f"{a} then {b}")
        gaps = [b[0] - a[0] for a, b in zip(steps, steps[1:])]
        self.assertLess(statistics.median(gaps), 200, f"steps {gaps} ms apart, not 62")

        edit.send_keys(Keys.CONTROL, "a")
        edit.send_keys("0")
        time.sleep(0.3)
        halted = self.now()
        time.sleep(1.5)
        self.assertEqual(cat_positions(self.cat_places(), halted), [], "the cat walks at speed 0")

    def test_about_dialog_is_modal_and_the_scene_goes_on(self):
        self.open()
        self.by_id("Button5").click()
        dialog = self.by_id("Form4")
        self.assertTrue(self.js("return arguments[0].matches('dialog[open]:modal')", dialog))
        self.assertEqual(self.by_id("Form4Label1").text, "Ольмарка 2007а")
        image = self.js("const c = document.getElementById('Form4Image1');"
                        "const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;"
                        "return [c.width, c.height, new Set(new Uint32Array(d.buffer)).size]")
        self.assertEqual(image[:2], [115, 91])
        self.assertGreater(image[2], 4, "the about picture is not drawn")
        with self.assertRaises(ElementClickInterceptedException):
            self.by_id("Button1").click()
        before = len(self.paints())
        time.sleep(1.2)
        self.assertGreater(len(self.paints()), before, "the scene stopped behind the dialog")
        dialog.send_keys(Keys.ESCAPE)
        self.assertFalse(dialog.get_property("open"))
        self.by_id("Button5").click()
        self.by_id("Form4Button1").click()
        self.assertFalse(dialog.get_property("open"))
        self.by_id("Button1").click()

    def test_exit_stops_the_scene(self):
        self.open()
        self.by_id("Button1").click()
        time.sleep(1)
        self.by_id("Button3").click()
        ended = self.by_id("ended")
        self.assertTrue(ended.is_displayed())
        self.assertEqual(self.by_id("restart").get_attribute("href"), self.url)
        shown = self.js("return document.getElementById('scene').toDataURL('image/png')")
        count = len(self.paints())
        time.sleep(2)
        self.assertEqual(len(self.paints()), count, "the scene still paints after the exit")
        self.assertEqual(self.js("return document.getElementById('scene').toDataURL('image/png')"), shown)
        for element_id, _, _ in PANEL:
            if element_id.startswith("Button"):
                self.assertFalse(self.by_id(element_id).is_enabled())
        # Events that still reach the page, and the program's own entry
        # points, find no window: nothing runs, nothing fails.
        self.js("""
          for (const id of ['SpinEdit1Up', 'SpinEdit1Down', 'Button1', 'Button3']) {
            document.getElementById(id).dispatchEvent(new PointerEvent('pointerdown', {bubbles: true}));
            document.getElementById(id).dispatchEvent(new MouseEvent('click', {bubbles: true}));
          }
          const edit = document.getElementById('SpinEdit1Edit');
          edit.dispatchEvent(new KeyboardEvent('keydown', {key: 'ArrowUp', bubbles: true}));
          edit.value = '16';
          edit.dispatchEvent(new InputEvent('input', {bubbles: true}));
          Module._Button1Click();
          Module._Button2Click();
          Module._SpinEdit1Changed(0, 0);
          Module._Button3Click();""")
        time.sleep(1)
        self.assertEqual(len(self.paints()), count, "a handler ran after the exit")
        self.assertEqual(self.js("return window.pageErrors"), [])
        self.by_id("restart").click()
        WebDriverWait(self.driver, 10).until(lambda d: d.execute_script(FIRST_SCENE_SHOWN))
        self.assertFalse(self.by_id("ended").is_displayed())


def bmp_layout(bmp):
    """A BMP's pixel offset, width, height and row length."""
    start, width, height = (int.from_bytes(bmp[at:at + 4], "little", signed=True)
                            for at in (10, 18, 22))
    return start, width, height, (width * 3 + 3) // 4 * 4


def thirty_two_bits(bmp):
    """The same uncompressed picture with 32 bits a pixel, its fourth byte
    0x80."""
    start, width, height, stride = bmp_layout(bmp)
    rows = b"".join(
        b"".join(bmp[start + y * stride + x * 3:start + y * stride + x * 3 + 3] + b"\x80"
                 for x in range(width)) for y in range(abs(height)))
    header = bytearray(bmp[:54])
    header[2:6] = (54 + len(rows)).to_bytes(4, "little")
    header[10:14] = (54).to_bytes(4, "little")
    header[28:30] = (32).to_bytes(2, "little")
    header[34:38] = len(rows).to_bytes(4, "little")
    return bytes(header) + rows


def top_row_first(bmp):
    """The same picture with a negative height, its rows top first."""
    start, _, height, stride = bmp_layout(bmp)
    rows = [bmp[start + y * stride:start + (y + 1) * stride] for y in range(height)]
    header = bytearray(bmp[:start])
    header[22:26] = (-height).to_bytes(4, "little", signed=True)
    return bytes(header) + b"".join(reversed(rows))


def pixels_after_a_gap(bmp):
    """The same picture with four bytes between its header and pixels."""
    header = bytearray(bmp[:54])
    header[2:6] = (len(bmp) + 4).to_bytes(4, "little")
    header[10:14] = (58).to_bytes(4, "little")
    return bytes(header) + b"\xab" * 4 + bmp[54:]


def with_field(bmp, offset, value):
    """The picture with one 32-bit header field set."""
    return bmp[:offset] + value.to_bytes(4, "little") + bmp[offset + 4:]


def cut_short(bmp):
    """The picture's first 20000 bytes, its file size field cut to match and
    its optional pixel size field 0: only its rows tell that it is short."""
    return with_field(with_field(bmp[:20000], 2, 20000), 34, 0)


class FirstSceneFromChangedPictureTest(unittest.TestCase):
    """A copy of the site with kis.bmp, a first-scene picture, written
    otherwise. The page draws the first scene itself from a picture whose
    pixels are plainly the program's, laid out as any writer may lay them
    out; any other it leaves to the program, which reports what it cannot
    read."""

    # Name, how kis.bmp is rewritten, whether the page draws the first
    # scene, the program's error if any.
    CASES = [
        ("kis.bmp top row first", top_row_first, True, None),
        ("kis.bmp with a gap before its pixels", pixels_after_a_gap, True, None),
        # 32 bits a pixel: not drawn by the page, though the program draws
        # it, opaque.
        ("kis.bmp of 32 bits with a fourth byte", thirty_two_bits, False, None),
        ("kis.bmp cut short, its size fields saying nothing of it", cut_short, False,
         "Bitmap image is not valid."),
        ("kis.bmp with its pixels inside its header", lambda bmp: with_field(bmp, 10, 50), False,
         "Bitmap image is not valid."),
        ("kis.bmp saying its pixels are longer than they are",
         lambda bmp: with_field(bmp, 34, len(bmp)), False, "Bitmap image is not valid."),
        ("kis.bmp saying it is longer than it is", lambda bmp: with_field(bmp, 2, len(bmp) + 1),
         False, "Bitmap image is not valid."),
    ]

    def test_first_paint(self):
        for name, rewrite, by_page, message in self.CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as copy:
                site = Path(copy) / "site"
                shutil.copytree(SITE, site)
                kis = site / "kis.bmp"
                kis.write_bytes(rewrite(kis.read_bytes()))
                with serve(site) as url, chromium() as driver:
                    driver.get(url)
                    WebDriverWait(driver, 10).until(lambda d: d.execute_script(FIRST_SCENE_SHOWN))
                    paints = driver.execute_script("return window.scenePaints")
                    self.assertEqual(bool([p for p in paints if p["beforeProgram"]]), by_page,
                                     "who drew the first scene")
                    first = data_url_image(driver.execute_script("return window.firstScenePaint"))
                    if message is None:
                        self.assertTrue(same(first, composed(FIRST_SCENE, site)),
                                        "first paint differs from the scene")
                        self.assertFalse(driver.find_elements(By.CSS_SELECTOR, "dialog.error-box"))
                    else:
                        box = WebDriverWait(driver, 10).until(
                            lambda d: d.find_element(By.CSS_SELECTOR, "dialog.error-box[open]"))
                        self.assertEqual(box.find_element(By.CLASS_NAME, "message").text, message)
                        # Start-up ended at the failing load, with the oak drawn.
                        self.assertTrue(same(first.crop((0, 0, 400, 400)),
                                             picture("oak.bmp", site).crop((0, 0, 400, 400))))


class StartUpEndedEarlyTest(unittest.TestCase):
    """A copy of the site without kis3.bmp: the page draws the first scene
    from its four pictures, but the program's start-up ends at kis3.bmp's
    load, before the sitting cat gets its picture; the program draws the
    scene as it is, without the cat."""

    def test_scene_drawn_again_without_the_cat(self):
        with tempfile.TemporaryDirectory() as copy:
            site = Path(copy) / "site"
            shutil.copytree(SITE, site)
            (site / "kis3.bmp").unlink()
            with serve(site) as url, chromium() as driver:
                driver.get(url)
                # The box comes as start-up fails; the scene is drawn by the
                # next frame, well before the walk timer's first step.
                box = WebDriverWait(driver, 10, poll_frequency=0.02).until(
                    lambda d: d.find_element(By.CSS_SELECTOR, "dialog.error-box[open]"))
                time.sleep(0.1)
                shown = data_url_image(driver.execute_script(
                    "return document.getElementById('scene').toDataURL('image/png')"))
                self.assertEqual(box.find_element(By.CLASS_NAME, "message").text,
                                 'Cannot open file "/kis3.bmp". No such file or directory.')
                self.assertTrue(same(data_url_image(driver.execute_script("return window.firstScenePaint")),
                                     composed(FIRST_SCENE)), "the page did not draw the first scene")
                cat = (430, 408, 527, 505)
                self.assertTrue(same(shown.crop(cat), picture("oak.bmp").crop(cat)),
                                "the sitting cat is still drawn")


class BrokenPictureTest(unittest.TestCase):
    """A copy of the site with one picture missing or broken."""
    CASES = [
        ("missing kis.bmp", "kis.bmp", None,
         'Cannot open file "/kis.bmp". No such file or directory.', True),
        ("oak.bmp not a bitmap", "oak.bmp", b"not a picture",
         "Bitmap image is not valid.", False),
    ]

    def test_error_box_and_start_up_goes_on(self):
        for name, file, content, message, walks in self.CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as copy:
                site = Path(copy) / "site"
                shutil.copytree(SITE, site)
                (site / file).unlink()
                if content is not None:
                    (site / file).write_bytes(content)
                with serve(site) as url, chromium() as driver:
                    driver.get(url)
                    box = WebDriverWait(driver, 10).until(
                        lambda d: d.find_element(By.CSS_SELECTOR, "dialog.error-box[open]"))
                    self.assertTrue(driver.execute_script("return arguments[0].matches(':modal')", box))
                    self.assertEqual(box.find_element(By.CLASS_NAME, "caption").text, "ORMI")
                    self.assertEqual(box.find_element(By.CLASS_NAME, "message").text, message)
                    # A screen reader finds an alert captioned "ORMI", saying the message.
                    alerts = [(node[1], node[3], node[4].get("modal")) for node in accessible(driver)
                              if node[0] == "alertdialog"]
                    self.assertEqual(alerts, [("ORMI", message, True)])
                    box.find_element(By.TAG_NAME, "button").click()
                    # The box goes with its close event, which comes in a task after the click.
                    WebDriverWait(driver, 10).until(
                        lambda d: not d.find_elements(By.CSS_SELECTOR, "dialog.error-box"),
                        "the error box is still there after its OK")
                    if walks:
                        # Start-up ended at the failing load: the walk timer runs on.
                        time.sleep(2.5)
                        steps = cat_positions(driver.execute_script("return window.catPlaces"))
                        self.assertIn(428, [x for _, x in steps], "the walk timer does not run")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2)
