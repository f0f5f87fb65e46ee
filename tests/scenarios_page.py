"""The table of user scenarios (scenarios.json) carried out on the page in a
browser engine, driven as a user drives it: the engine's keys and pointer,
the clipboard through Ctrl+C and Ctrl+V, and a click with no pointer for a
screen reader's action. Walking the table, reading what is seen and checking
it are the same for every engine; only how a key or the pointer reaches the
page differs: WebDriver's actions in Chromium, puppeteer-core's keyboard and
mouse over WebDriver BiDi in Firefox, WebDriver's keys and the X server's
pointer in WebKit's MiniBrowser, which needs an X display (with_x11).

Usage: scenarios_page.py chromium|firefox|webkit SITE_DIR
LUKOMORYE_SCENARIO_SHOTS=DIR keeps a screenshot of the page at the end of
every row (ENGINE-row-NN.png)."""
import contextlib
import json
import os
import subprocess
import sys
import time
import unittest
from pathlib import Path

from selenium.common.exceptions import InvalidSessionIdException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from web_browser import PAINT_RECORDER, SCENE_DRAWN, chromium, firefox, serve, webkit

HERE = Path(__file__).resolve().parent
ENGINE = sys.argv[1] if __name__ == "__main__" else None
SITE = Path(sys.argv[2]).resolve() if __name__ == "__main__" else None
SHOTS = os.environ.get("LUKOMORYE_SCENARIO_SHOTS")
SCENARIOS = json.loads((HERE / "scenarios.json").read_text())["scenarios"]
# Where the walking cat was seen: each frame shows it at one place, so the
# places the frames show give the direction of every step and their number
# along the track (25 places from the second lap on, 180 to 660, the jump
# back counted as a step), however far apart the frames come, while a frame
# comes within 25 steps.
WATCHER = """
window.watch = {right: 0, left: 0, steps: 0, last: null, on: true, start: performance.now(),
                frame: performance.now(), gap: 0};
window.catPlaces.length = 0;
function look() {
  const watch = window.watch;
  watch.gap = Math.max(watch.gap, performance.now() - watch.frame);
  watch.frame = performance.now();
  for (const p of window.catPlaces) {
    if (p.x === watch.last) continue;
    if (watch.last !== null) {
      const step = p.x - watch.last;
      if (step > 0 && step < 100 || step < -400) ++watch.right; else ++watch.left;
      if ((p.x - 180) % 20 === 0 && (watch.last - 180) % 20 === 0) {
        watch.steps += (((p.x - watch.last) / 20) % 25 + 25) % 25;
      }
    }
    watch.last = p.x;
  }
  window.catPlaces.length = 0;
  if (watch.on) requestAnimationFrame(look);
}
requestAnimationFrame(look);
"""
# A text to paste, put where a user copies it from: a text box of its own,
# selected, whose removal gives the focus and the selection back.
CLIPBOARD_SOURCE = """
const field = document.activeElement;
const [start, end] = [field.selectionStart, field.selectionEnd];
const source = document.createElement('textarea');
source.value = arguments[0];
document.body.append(source);
source.focus();
source.select();
window.copied = () => {
  source.remove();
  field.focus();
  field.setSelectionRange(start, end);
};
"""
CENTRE = """
const box = document.getElementById(arguments[0]).getBoundingClientRect();
return [box.x + box.width / 2, box.y + box.height / 2];
"""


def element_id(name):
    if name in ("up", "down"):
        return "SpinEdit1" + name.capitalize()
    if name == "SpinEdit1":
        return "SpinEdit1Edit"
    return name.replace(".", "")


class WebDriverInput:
    """Keys and pointer through WebDriver's actions (Chromium, WebKit)."""
    KEYS = {"End": Keys.END, "Enter": Keys.ENTER, "Up": Keys.ARROW_UP, "Down": Keys.ARROW_DOWN,
            "Tab": Keys.TAB, "Space": Keys.SPACE, "Escape": Keys.ESCAPE}

    def __init__(self, driver):
        self.driver = driver

    def element(self, name):
        return self.driver.find_element(By.ID, element_id(name))

    def actions(self):
        return ActionChains(self.driver)

    def key(self, name):
        self.actions().send_keys(self.KEYS[name]).perform()

    def type(self, text):
        self.actions().send_keys(text).perform()

    def control(self, letter):
        self.actions().key_down(Keys.CONTROL).send_keys(letter).key_up(Keys.CONTROL).perform()

    def click(self, name):
        self.element(name).click()

    def right_click(self, name):
        self.actions().context_click(self.element(name)).perform()

    def press(self, name):
        self.actions().click_and_hold(self.element(name)).perform()

    def move_to(self, name):
        self.actions().move_to_element(self.element(name)).perform()

    def release(self):
        self.actions().release().perform()


class PointerAtPlaces:
    """A pointer moved to a control's centre, as the page lays it out, and
    pressed there: `move`, `down` and `up` say how."""

    def move_to(self, name):
        self.move(*self.driver.execute_script(CENTRE, element_id(name)))

    def click(self, name, button="left"):
        self.move_to(name)
        self.down(button)
        self.up(button)

    def right_click(self, name):
        self.click(name, "right")

    def press(self, name):
        self.move_to(name)
        self.down("left")

    def release(self):
        self.up("left")


class X11PointerInput(PointerAtPlaces, WebDriverInput):
    """Keys through WebDriver's actions, the pointer through the X server as
    a mouse gives it (WebKit): WebKitWebDriver's right or middle press comes
    to the page as a left click, where MiniBrowser given the X server's
    buttons fires the events a user's mouse makes."""
    BUTTONS = {"left": 1, "right": 3}

    def __init__(self, driver):
        super().__init__(driver)
        self.offset = None

    def xdotool(self, *command):
        subprocess.run(["xdotool", *map(str, command)], check=True)

    def move(self, x, y):
        if self.offset is None:
            # Where the page's top left is on the screen, from a move of the
            # pointer into it.
            self.driver.execute_script(
                "addEventListener('mousemove', (e) => window.pageOnScreen ="
                " [e.screenX - e.clientX, e.screenY - e.clientY], {once: true})")
            inside = self.driver.execute_script("return [screenX + 300, screenY + 300]")
            self.xdotool("mousemove", *inside, "sleep", 0.1,
                         "mousemove", inside[0] + 1, inside[1] + 1, "sleep", 0.1)
            self.offset = self.driver.execute_script("return window.pageOnScreen")
            if self.offset is None:
                raise RuntimeError("the X server's pointer did not reach MiniBrowser's page")
        self.xdotool("mousemove", round(x + self.offset[0]), round(y + self.offset[1]))

    def down(self, button):
        self.xdotool("mousedown", self.BUTTONS[button])

    def up(self, button):
        self.xdotool("mouseup", self.BUTTONS[button])


class PuppeteerInput(PointerAtPlaces):
    """Keys and pointer through puppeteer's keyboard and mouse (Firefox)."""
    KEYS = {"Up": "ArrowUp", "Down": "ArrowDown", "Space": " "}

    def __init__(self, driver):
        self.driver = driver

    def key(self, name):
        self.driver.command("press", key=self.KEYS.get(name, name))

    def type(self, text):
        self.driver.command("type", text=text)

    def control(self, letter):
        self.driver.command("keyDown", key="Control")
        self.driver.command("press", key=letter)
        self.driver.command("keyUp", key="Control")

    def move(self, x, y):
        self.driver.command("mouseMove", x=x, y=y)

    def down(self, button):
        self.driver.command("mouseDown", button=button)

    def up(self, button):
        self.driver.command("mouseUp", button=button)


# Each engine: how it starts, how its keys and pointer are given, and whether
# it records the scene's paints from the page's first script (WebKit's
# driver has no way to run a script before the page's own: there the
# recording starts once the scene is drawn).
ENGINES = {
    "chromium": (chromium, WebDriverInput, True),
    "firefox": (firefox, PuppeteerInput, True),
    "webkit": (webkit, X11PointerInput, False),
}


class PageDriver:
    def __init__(self, driver, user, url, records_from_start):
        self.driver = driver
        self.user = user
        self.failures = []
        self.walking = "not watched"
        self.steps_per_second = 0
        self.longest_frame_gap = 0
        self.held = None
        driver.get(url)
        WebDriverWait(driver, 20).until(lambda d: d.execute_script(SCENE_DRAWN))
        if not records_from_start:
            driver.execute_script(PAINT_RECORDER)

    def script(self, body, *args):
        return self.driver.execute_script(body, *args)

    def field(self):
        return self.script("return document.getElementById('SpinEdit1Edit').value")

    def focus(self):
        focused = self.script("return document.activeElement.id") or "nobody"
        if focused == "SpinEdit1Edit":
            return "SpinEdit1"
        return "Form4." + focused[5:] if focused.startswith("Form4") else focused

    def about(self):
        return "open" if self.script("return document.getElementById('Form4').open") else "closed"

    def ended(self):
        return self.script("return document.getElementById('ended').getClientRects().length > 0")

    def do(self, action, argument):
        user = self.user
        if action == "focus":
            self.script("document.getElementById(arguments[0]).focus()", element_id(argument))
        elif action == "key":
            user.key(argument)
        elif action == "type":
            user.type(argument)
        elif action == "select all":
            self.script("document.getElementById('SpinEdit1Edit').select()")
        elif action == "paste":
            self.script(CLIPBOARD_SOURCE, argument)
            user.control("c")
            self.script("window.copied()")
            user.control("v")
        elif action == "click":
            user.click(argument)
        elif action == "right click":
            user.right_click(argument)
        elif action == "activate":
            self.script("document.getElementById(arguments[0]).click()", element_id(argument))
        elif action == "press":
            self.held = argument
            user.press(argument)
        elif action == "move off":
            user.move_to("Button3")
        elif action == "move to":
            user.move_to(self.held)
        elif action == "release":
            user.release()
        elif action == "wait":
            time.sleep(argument / 1000)
        elif action == "see field":
            self.expect(self.field() == argument, f"field {self.field()} during the steps")
        elif action == "see focus":
            self.expect(self.focus() == argument, f"focus on {self.focus()}, not {argument}")
        elif action == "see about":
            self.expect(self.about() == argument, f"about window {self.about()} during the steps")
        elif action == "watch the cat":
            self.script(WATCHER)
            time.sleep(argument / 1000)
            watch = self.script(
                "window.watch.on = false; window.watch.ms = performance.now() - window.watch.start;"
                "return window.watch")
            self.walking = ("no" if watch["right"] == watch["left"] == 0
                            else "right" if watch["right"] > watch["left"] else "left")
            self.steps_per_second = watch["steps"] * 1000 / watch["ms"]
            self.longest_frame_gap = watch["gap"]
        else:
            self.expect(False, f"unknown action {action}")

    def expect(self, ok, what):
        if not ok:
            self.failures.append(what)


# A busy machine can hold a browser's frames apart for longer than the cat
# takes to walk its 25 places; the places the frames show cannot tell how many
# laps went by then, so such a watch is made again from a fresh start.
PACE_ATTEMPTS = 3


def frames_too_far_apart(page, see):
    if "steps per second" not in see:
        return False
    return page.longest_frame_gap >= 25 * 1000 / see["steps per second"]


def watch(driver, user, url, records_from_start, number, scenario):
    """A fresh page with the row's actions done on it."""
    for attempt in range(PACE_ATTEMPTS):
        page = PageDriver(driver, user, url, records_from_start)
        for action, argument in scenario["do"]:
            page.do(action, argument)
        if not frames_too_far_apart(page, scenario["see"]) or attempt == PACE_ATTEMPTS - 1:
            return page
        print(f"row {number}: frames came {page.longest_frame_gap:.0f} ms apart, "
              "more than a lap of the track: watched again", flush=True)


class ScenarioTest(unittest.TestCase):
    def test_every_row(self):
        start, given_by, records_from_start = ENGINES[ENGINE]
        with serve(SITE) as url, contextlib.ExitStack() as browser:
            driver = browser.enter_context(start())
            user = given_by(driver)
            for number, scenario in enumerate(SCENARIOS, 1):
                with self.subTest(f"row {number}: {scenario['name']}"):
                    exceptions = scenario.get("exceptions", {})
                    if ENGINE in exceptions:
                        self.skipTest(f"in {ENGINE}: {exceptions[ENGINE]}")
                    try:
                        page = watch(driver, user, url, records_from_start, number, scenario)
                    except InvalidSessionIdException:
                        # WebKitGTK's web process crashes now and then, and
                        # takes the session with it: the row is done again
                        # once in a fresh browser, and a page that crashes it
                        # again fails.
                        print(f"row {number}: the browser's session ended (its page crashed): "
                              "done again in a fresh browser", flush=True)
                        browser.close()
                        driver = browser.enter_context(start())
                        user = given_by(driver)
                        page = watch(driver, user, url, records_from_start, number, scenario)
                    if SHOTS:
                        driver.save_screenshot(str(Path(SHOTS) / f"{ENGINE}-row-{number:02}.png"))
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
                        self.assertFalse(frames_too_far_apart(page, see),
                                         f"frames {page.longest_frame_gap:.0f} ms apart in every "
                                         "watch: the pace cannot be read from them")
                        self.assertAlmostEqual(page.steps_per_second, expected, delta=expected / 10)
                    if "ended" in see:
                        # The page's exception: it cannot close its tab, and
                        # says the program ended.
                        self.assertIn("page", exceptions)
                        self.assertEqual(page.ended(), see["ended"])
                    self.assertEqual(page.script("return window.pageErrors"), [])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
