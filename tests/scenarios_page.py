"""The table of user scenarios (scenarios.json) carried out on the page in
headless Chromium, driven as a user drives it: WebDriver's keys and pointer,
the clipboard, and a click with no pointer for a screen reader's action.

Usage: scenarios_page.py SITE_DIR"""
import json
import sys
import time
import unittest
from pathlib import Path

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from web_browser import chromium, serve

HERE = Path(__file__).resolve().parent
SITE = Path(sys.argv[1]).resolve() if __name__ == "__main__" else None
SCENARIOS = json.loads((HERE / "scenarios.json").read_text())["scenarios"]
KEYS = {"End": Keys.END, "Enter": Keys.ENTER, "Up": Keys.ARROW_UP, "Down": Keys.ARROW_DOWN,
        "Tab": Keys.TAB, "Space": Keys.SPACE, "Escape": Keys.ESCAPE}
# Where the walking cat was last drawn, once a frame: the direction of its
# steps, and their number along the track (25 places from the second lap on,
# 180 to 660, the jump back counted as a step).
WATCHER = """
window.watch = {right: 0, left: 0, steps: 0, last: null, on: true, start: performance.now()};
function look() {
  const watch = window.watch, paints = window.scenePaints;
  for (let i = paints.length - 1; i >= 0; --i) {
    const p = paints[i];
    if (p.y !== 408 || p.w !== 97 || p.h !== 97) continue;
    if (watch.last !== null && p.x !== watch.last) {
      const step = p.x - watch.last;
      if (step > 0 && step < 100 || step < -400) ++watch.right; else ++watch.left;
      if ((p.x - 180) % 20 === 0 && (watch.last - 180) % 20 === 0) {
        watch.steps += (((p.x - watch.last) / 20) % 25 + 25) % 25;
      }
    }
    watch.last = p.x;
    break;
  }
  paints.length = 0;
  if (watch.on) requestAnimationFrame(look);
}
requestAnimationFrame(look);
"""


def element_id(name):
    if name in ("up", "down"):
        return "SpinEdit1" + name.capitalize()
    if name == "SpinEdit1":
        return "SpinEdit1Edit"
    return name.replace(".", "")


class PageDriver:
    def __init__(self, driver, url):
        self.driver = driver
        self.url = url
        self.failures = []
        self.walking = "not watched"
        self.steps_per_second = 0
        self.held = None
        driver.get(url)
        WebDriverWait(driver, 20).until(lambda d: d.execute_script("return !!window.firstScenePaint"))

    def by_id(self, name):
        return self.driver.find_element(By.ID, element_id(name))

    def field(self):
        return self.driver.find_element(By.ID, "SpinEdit1Edit").get_property("value")

    def focus(self):
        focused = self.driver.execute_script("return document.activeElement.id") or "nobody"
        if focused == "SpinEdit1Edit":
            return "SpinEdit1"
        return "Form4." + focused[5:] if focused.startswith("Form4") else focused

    def about(self):
        return "open" if self.driver.execute_script(
            "return document.getElementById('Form4').open") else "closed"

    def ended(self):
        return self.driver.find_element(By.ID, "ended").is_displayed()

    def do(self, action, argument):
        d = self.driver
        if action == "focus":
            d.execute_script("arguments[0].focus()", self.by_id(argument))
        elif action == "key":
            ActionChains(d).send_keys(KEYS[argument]).perform()
        elif action == "type":
            ActionChains(d).send_keys(argument).perform()
        elif action == "select all":
            d.execute_script("document.getElementById('SpinEdit1Edit').select()")
        elif action == "paste":
            d.execute_cdp_cmd("Browser.grantPermissions", {
                "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"],
                "origin": self.url.rstrip("/")})
            d.execute_async_script("navigator.clipboard.writeText(arguments[0]).then(arguments[1])",
                                   argument)
            ActionChains(d).key_down(Keys.CONTROL).send_keys("v").key_up(Keys.CONTROL).perform()
        elif action == "click":
            self.by_id(argument).click()
        elif action == "right click":
            ActionChains(d).context_click(self.by_id(argument)).perform()
        elif action == "activate":
            d.execute_script("arguments[0].click()", self.by_id(argument))
        elif action == "press":
            self.held = self.by_id(argument)
            ActionChains(d).click_and_hold(self.held).perform()
        elif action == "move off":
            ActionChains(d).move_to_element(self.by_id("Button3")).perform()
        elif action == "move to":
            ActionChains(d).move_to_element(self.held).perform()
        elif action == "release":
            ActionChains(d).release().perform()
        elif action == "wait":
            time.sleep(argument / 1000)
        elif action == "see field":
            self.expect(self.field() == argument, f"field {self.field()} during the steps")
        elif action == "see focus":
            self.expect(self.focus() == argument, f"focus on {self.focus()}, not {argument}")
        elif action == "see about":
            self.expect(self.about() == argument, f"about window {self.about()} during the steps")
        elif action == "watch the cat":
            d.execute_script(WATCHER)
            time.sleep(argument / 1000)
            watch = d.execute_script(
                "window.watch.on = false; window.watch.ms = performance.now() - window.watch.start;"
                "return window.watch")
            self.walking = ("no" if watch["right"] == watch["left"] == 0
                            else "right" if watch["right"] > watch["left"] else "left")
            self.steps_per_second = watch["steps"] * 1000 / watch["ms"]
        else:
            self.expect(False, f"unknown action {action}")

    def expect(self, ok, what):
        if not ok:
            self.failures.append(what)


class ScenarioTest(unittest.TestCase):
    def test_every_row(self):
        with serve(SITE) as url, chromium() as driver:
            for number, scenario in enumerate(SCENARIOS, 1):
                with self.subTest(f"row {number}: {scenario['name']}"):
                    page = PageDriver(driver, url)
                    for action, argument in scenario["do"]:
                        page.do(action, argument)
                    self.assertEqual(page.failures, [])
                    see = scenario["see"]
                    if "field" in see:
                        self.assertEqual(page.field(), see["field"])
                    if "field at least" in see:
                        self.assertGreaterEqual(int(page.field()), see["field at least"])
                    if "focus" in see:
                        self.assertEqual(page.focus(), see["focus"])
                    if "about" in see:
                        self.assertEqual(page.about(), see["about"])
                    if "walking" in see:
                        self.assertEqual(page.walking, see["walking"])
                    if "steps per second" in see:
                        expected = see["steps per second"]
                        self.assertAlmostEqual(page.steps_per_second, expected, delta=expected / 10)
                    if "ended" in see:
                        # A page cannot close its tab: it says the program ended.
                        self.assertEqual(page.ended(), see["ended"])
                    self.assertEqual(driver.execute_script("return window.pageErrors"), [])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
