"""The page's checks that apply in every browser engine (the first scene
drawn by the page with the pictures' own pixels, every control at its place,
every caption on one line, the about window modal, text of any length in the
speed field, the error box for a missing or cut-short picture, whose first
scene the program draws) in Chromium, in WebKit, through WebKitGTK's MiniBrowser driven
by WebKitWebDriver, and in Firefox ESR, driven by puppeteer-core over
WebDriver BiDi. Needs an X display for MiniBrowser (run under with_x11) and
the repository's node_modules (npm ci).

Usage: web_engines_test.py SITE_DIR [TEST...]"""
import contextlib
import json
import shutil
import sys
import tempfile
import unittest
from pathlib import Path

from selenium.webdriver.support.ui import WebDriverWait

from web_browser import SCENE_DRAWN, chromium, firefox, serve, webkit

SITE = Path(sys.argv[1]).resolve() if __name__ == "__main__" else None
HERE = Path(__file__).resolve().parent
CHECKS = HERE / "web_engines_checks.js"
LITERALS = HERE / "design_literals.json"


class EnginesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls._stack = contextlib.ExitStack()
        cls.url = cls._stack.enter_context(serve(SITE))
        cls.cases = [(cls.url, "runEngineChecks()")]
        # Copies of the site whose kis.bmp is missing, or cut short (which a
        # browser may draw as far as it goes), for the error box.
        folder = Path(cls._stack.enter_context(tempfile.TemporaryDirectory()))
        for name, message in [("missing", 'Cannot open file "/kis.bmp". No such file or directory.'),
                              ("cut short", "Bitmap image is not valid.")]:
            broken = folder / name
            shutil.copytree(SITE, broken)
            kis = broken / "kis.bmp"
            if name == "missing":
                kis.unlink()
            else:
                kis.write_bytes(kis.read_bytes()[:20000])
            cls.cases.append((cls._stack.enter_context(serve(broken)),
                              f"runErrorBoxChecks({json.dumps(message)})"))

    @classmethod
    def tearDownClass(cls):
        cls._stack.close()

    def run_checks(self, driver, url, checks):
        driver.get(url)
        WebDriverWait(driver, 20).until(lambda d: d.execute_script(SCENE_DRAWN))
        driver.execute_script(f"window.kDesignLiterals = {LITERALS.read_text()};\n{CHECKS.read_text()}")
        driver.set_script_timeout(60)
        return driver.execute_async_script(f"window.{checks}.then(arguments[0])")

    def test_webkit(self):
        with webkit() as driver:
            self.assertIn("AppleWebKit", driver.execute_script("return navigator.userAgent"))
            for url, checks in self.cases:
                with self.subTest(checks):
                    self.assertEqual(self.run_checks(driver, url, checks), [])

    def test_chromium(self):
        with chromium() as driver:
            for url, checks in self.cases:
                with self.subTest(checks):
                    self.assertEqual(self.run_checks(driver, url, checks), [])

    def test_firefox(self):
        with firefox(record_paints=False) as driver:
            for url, checks in self.cases:
                with self.subTest(checks):
                    self.assertEqual(self.run_checks(driver, url, checks), [])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[2:], verbosity=2)
