"""The web page on phones and tablets, in Debian's headless Chromium with its
device emulation (touch, a device pixel ratio of 2 or 3): the whole scene and
the whole panel shown without scrolling or zooming, every control at least
24 x 24 CSS pixels, the scene's pixels sharp, the speed field's arrows shown
in a high-contrast scheme too, taps as clicks and a held arrow repeating.
LUKOMORYE_WEB_SHOTS=DIR keeps a screenshot of each device's page, its about
window and an error box there.

Usage: web_devices_test.py SITE_DIR [TEST...]"""
import base64
import contextlib
import io
import itertools
import os
import shutil
import sys
import tempfile
import time
import unittest
from pathlib import Path

from PIL import Image
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

from web_browser import FIRST_SCENE_SHOWN, chromium, serve

SITE = Path(sys.argv[1]).resolve() if __name__ == "__main__" else None
SHOTS = os.environ.get("LUKOMORYE_WEB_SHOTS")

# Name, CSS width and height, device pixel ratio.
DEVICES = [
    ("phone upright", 390, 844, 3),
    ("phone on its side", 844, 390, 3),
    ("tablet", 820, 1180, 2),
]
# WCAG 2.2's minimum target size, in CSS pixels.
MIN_TARGET = 24
CONTROLS = ["Button5", "Button1", "Button2", "SpinEdit1Edit", "SpinEdit1Up", "SpinEdit1Down", "Button3"]
# The walking cat's frames are 97 x 97 at top 408 of the scene.
CAT_TOP = 408


@contextlib.contextmanager
def device(width, height, ratio):
    with chromium() as driver:
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": True})
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        yield driver


def rect(driver, element_id):
    return driver.execute_script(
        "const r = document.getElementById(arguments[0]).getBoundingClientRect();"
        "return {left: r.left, top: r.top, right: r.right, bottom: r.bottom,"
        " width: r.width, height: r.height}", element_id)


def touch(driver, kind, x, y):
    points = [] if kind == "touchEnd" else [{"x": x, "y": y}]
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})


def tap(driver, element_id):
    box = rect(driver, element_id)
    x, y = box["left"] + box["width"] / 2, box["top"] + box["height"] / 2
    touch(driver, "touchStart", x, y)
    touch(driver, "touchEnd", x, y)


def screenshot(driver, clip=None):
    params = {"format": "png", "captureBeyondViewport": False}
    if clip:
        params["clip"] = dict(clip, scale=1)
    data = driver.execute_cdp_cmd("Page.captureScreenshot", params)["data"]
    return Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB")


class DevicesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls._stack = contextlib.ExitStack()
        cls.url = cls._stack.enter_context(serve(SITE))

    @classmethod
    def tearDownClass(cls):
        cls._stack.close()

    def open(self, driver, url=None):
        driver.get(url or self.url)
        WebDriverWait(driver, 10).until(lambda d: d.execute_script(FIRST_SCENE_SHOWN))

    def keep(self, driver, name):
        if SHOTS:
            Path(SHOTS).mkdir(parents=True, exist_ok=True)
            screenshot(driver).save(Path(SHOTS) / f"{name}.png")

    def test_whole_page_on_the_screen_with_controls_to_tap(self):
        for name, width, height, ratio in DEVICES:
            with self.subTest(name), device(width, height, ratio) as driver:
                self.open(driver)
                page = driver.execute_script(
                    "const e = document.documentElement;"
                    "return [innerWidth, innerHeight, visualViewport.scale, e.scrollWidth, e.scrollHeight]")
                self.assertEqual(page[:3], [width, height, 1], "the page is zoomed")
                self.assertLessEqual(page[3:], [width, height], "the page scrolls")
                for element_id in ["scene", "Panel1"] + CONTROLS:
                    box = rect(driver, element_id)
                    self.assertTrue(0 <= box["left"] and box["right"] <= width and
                                    0 <= box["top"] and box["bottom"] <= height,
                                    f"{element_id} not wholly on the screen: {box}")
                for element_id in CONTROLS:
                    box = rect(driver, element_id)
                    self.assertGreaterEqual(min(box["width"], box["height"]), MIN_TARGET,
                                            f"{element_id} is {box['width']} x {box['height']}")
                scene = rect(driver, "scene")
                self.assertGreater(scene["width"], width / 2 if width < height else height / 2)
                self.assertEqual(round(scene["width"] / scene["height"], 2), round(1017 / 633, 2))
                self.keep(driver, f"{name} - main window")

                # "ВЫХОД": the line that says the program ended is on the
                # screen too, and the page still does not scroll (a scroll bar
                # would show over the scene).
                tap(driver, "Button3")
                WebDriverWait(driver, 10).until(
                    lambda d: d.execute_script("return !document.getElementById('ended').hidden"))
                box = rect(driver, "ended")
                self.assertTrue(0 <= box["top"] and box["bottom"] <= height,
                                f"the line after ВЫХОД is not on the screen: {box}")
                self.assertLessEqual(driver.execute_script(
                    "return document.documentElement.scrollHeight"), height, "the page scrolls")
                scene = rect(driver, "scene")

                # Nearest neighbour: every colour on the screen is one of the
                # canvas's own, none a blend of two; the scene is held still
                # since "ВЫХОД", and shown a frame after it was drawn.
                driver.execute_async_script(
                    "requestAnimationFrame(() => requestAnimationFrame(arguments[0]))")
                own = set(driver.execute_script(
                    "const c = document.getElementById('scene');"
                    "const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;"
                    "const seen = new Set();"
                    "for (let i = 0; i < d.length; i += 4) seen.add((d[i] << 16) | (d[i+1] << 8) | d[i+2]);"
                    "return [...seen]"))
                inner = {"x": scene["left"] + 2, "y": scene["top"] + 2,
                         "width": scene["width"] - 4, "height": scene["height"] - 4}
                shown = {(r << 16) | (g << 8) | b for _, (r, g, b) in
                         screenshot(driver, inner).getcolors(1 << 24)}
                self.assertLessEqual(len(shown - own), 0, f"{len(shown - own)} blended colours shown")

    def test_speed_field_arrows_shown_pointing_their_way(self):
        # At the design's size and a phone's, and in a dark high-contrast
        # scheme, where the arrows must take the scheme's colours too.
        screens = [("the design's size", 1100, 900, 1), DEVICES[0]]
        schemes = [("the page's colours", []),
                   ("high contrast", [{"name": "forced-colors", "value": "active"},
                                      {"name": "prefers-color-scheme", "value": "dark"}])]
        for (screen, width, height, ratio), (scheme, features) in itertools.product(screens, schemes):
            with self.subTest(screen=screen, scheme=scheme), device(width, height, ratio) as driver:
                driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": features})
                self.open(driver)
                for element_id, points_up in [("SpinEdit1Up", True), ("SpinEdit1Down", False)]:
                    box = rect(driver, element_id)
                    # Inside the button's bevel.
                    inner = {"x": box["left"] + 3, "y": box["top"] + 3,
                             "width": box["width"] - 6, "height": box["height"] - 6}
                    shot = screenshot(driver, inner).convert("L")
                    background = max(shot.getcolors(1 << 16))[1]
                    ink = [(x, y) for y in range(shot.height) for x in range(shot.width)
                           if abs(shot.getpixel((x, y)) - background) > 96]
                    self.assertGreaterEqual(len(ink), 6 * ratio * ratio, f"{element_id}: no arrow shown")
                    top, bottom = min(y for _, y in ink), max(y for _, y in ink)
                    widths = [sum(1 for _, y in ink if y == row) for row in (top, bottom)]
                    self.assertEqual(widths[0] < widths[1], points_up,
                                     f"{element_id}: rows {widths[0]} wide at the top, {widths[1]} at the bottom")

    def test_taps_are_clicks_and_a_held_arrow_repeats(self):
        name, width, height, ratio = DEVICES[0]
        with device(width, height, ratio) as driver:
            self.open(driver)
            since = driver.execute_script("return performance.now()")
            tap(driver, "Button1")
            time.sleep(2)
            lefts = {p["x"] for p in driver.execute_script("return window.catPlaces")
                     if p["t"] > since}
            self.assertIn(428, lefts, "a tap on ПЕСНЯ did not start the walk")

            box = rect(driver, "SpinEdit1Up")
            x, y = box["left"] + box["width"] / 2, box["top"] + box["height"] / 2
            touch(driver, "touchStart", x, y)
            time.sleep(1.0)
            touch(driver, "touchEnd", x, y)
            value = int(driver.execute_script("return document.getElementById('SpinEdit1Edit').value"))
            # 9 at once, then one more every 100 ms after the first 400.
            self.assertGreaterEqual(value, 12, "the held arrow did not repeat")
            time.sleep(0.5)
            self.assertEqual(driver.execute_script("return document.getElementById('SpinEdit1Edit').value"),
                             str(value), "the arrow repeats after it was let go")
            self.assertNotEqual(driver.execute_script("return document.activeElement.id"), "SpinEdit1Edit",
                                "a tap on the arrow brought up the keyboard")

            tap(driver, "Button5")
            dialog = rect(driver, "Form4")
            self.assertTrue(0 <= dialog["left"] and dialog["right"] <= width and
                            0 <= dialog["top"] and dialog["bottom"] <= height, f"about window at {dialog}")
            tap(driver, "Form4Button1")
            self.assertFalse(driver.execute_script("return document.getElementById('Form4').open"))
            self.assertEqual(driver.execute_script("return window.pageErrors"), [])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[2:], verbosity=2)
