"""The table of user scenarios (scenarios.json) carried out on the Windows
program under Wine, on the X server with_x11 starts, driven as a user drives
it: the X server's mouse and keys, the clipboard set by another program, and
what a program or a screen reader does through the test build's hooks (the
keyboard focus set, an arrow's default action). What is seen is read as the
program's own user32 sees it (lukomorye-inspect.exe), and the walking cat's
places by the test build inside the program, as the desktop's driver reads
them: they change faster than another process could look.

Usage: with_x11 python3 scenarios_wine.py WINDOWS_BUILD_DIR"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checks import wait_for  # noqa: E402
from design_literals import DESIGN  # noqa: E402
from wine_program import (ABOUT_CAPTION, APPLICATION, CAPTION, DO_DEFAULT_ACTION,  # noqa: E402
                          EM_SETSEL, FOCUS, WATCH_CAT, WM_CLOSE, Wine, accessibility_tree,
                          arrow_point, click, keys, screen_point, speed_field, typed,
                          wait_window)

HERE = Path(__file__).resolve().parent
TABLE = json.loads((HERE / "scenarios.json").read_text())["scenarios"]
FRONT_END = "wine"
KEYS = {"End": "End", "Enter": "Return", "Up": "Up", "Down": "Down", "Tab": "Tab",
        "Space": "space", "Escape": "Escape"}
# The arrows' names for screen readers, by which the driver finds the part
# whose action it asks for.
ARROW_NAMES = {"up": "больше", "down": "меньше"}
# The design's captions by window and name, and the other way round.
CAPTIONS = {("", c["name"]): c["caption"] for c in DESIGN["panel_controls"] if "caption" in c}
CAPTIONS.update({("Form4.", c["name"]): c["caption"] for c in DESIGN["about_controls"]
                 if "caption" in c})
NAMES = {(prefix, caption): name for (prefix, name), caption in CAPTIONS.items()}
# How long a check of what is seen waits for it: a Wine window is slow to
# show and the inspector slow to start, and a state that is wrong stays so.
SEEN_WITHIN = 5
# The walking cat's track: 25 places a lap, 180 to 660, the jump back
# counted as a step.
TRACK_LEFT, CAT_STEP, PLACES = 180, 20, 25


def cat_walk(places, milliseconds):
    """The direction of the walk seen in the places the cat stood at, one
    look after each message, and its steps a second. A look may come after
    several steps (a wake-up runs every tick that is due): the steps between
    two looks are counted round the track, forward or back, once both are
    the track's places (from the second lap on)."""
    votes = {"right": 0, "left": 0}
    steps = {"right": 0, "left": 0}
    for a, b in zip(places, places[1:]):
        if (a - TRACK_LEFT) % CAT_STEP or (b - TRACK_LEFT) % CAT_STEP:
            # The first lap: rightward, steps on or the jump back to the
            # track's left end; leftward, the other way round.
            right = b == TRACK_LEFT if b < a else b - a <= CAT_STEP * (PLACES // 2)
            votes["right" if right else "left"] += 1
            continue
        ahead = (b - a) // CAT_STEP % PLACES
        if ahead == 0:
            continue
        way = "right" if ahead <= PLACES // 2 else "left"
        votes[way] += 1
        steps[way] += ahead if way == "right" else PLACES - ahead
    if votes["right"] == votes["left"] == 0:
        return "no", 0
    way = "right" if votes["right"] > votes["left"] else "left"
    return way, steps[way] * 1000 / milliseconds


class WineDriver:
    """One fresh start of the program, the table's steps and what is seen."""

    def __init__(self, wine, folder, arrow_ids):
        self.wine = wine
        self.failures = []
        self.walking = "not watched"
        self.steps_per_second = 0
        self.held = self.off = None
        self.arrow_ids = arrow_ids
        wine.start(folder)
        self.main = wait_window(wine, CAPTION)
        if self.main is None:
            raise RuntimeError("the main window did not open")

    def window(self, name):
        """The inspected window of a control's name, and the control."""
        if name.startswith("Form4."):
            window = self.wine.inspect(ABOUT_CAPTION)
            caption = CAPTIONS[("Form4.", name[6:])]
        else:
            window = self.wine.inspect(CAPTION)
            caption = CAPTIONS.get(("", name))
        if name == "SpinEdit1":
            return window, next(c for c in window["children"] if c["class"] == "Edit")
        return window, next(c for c in window["children"] if c["text"] == caption)

    def point(self, name):
        """A control's middle, or an arrow's, in the main window's client area."""
        if name in ("up", "down"):
            return arrow_point(self.main, 1 if name == "up" else -1)
        _, control = self.window(name)
        x, y, w, h = control["rect"]
        return x + w // 2, y + h // 2

    def field(self):
        return speed_field(self.wine)

    def focus(self):
        for caption, prefix in ((ABOUT_CAPTION, "Form4."), (CAPTION, "")):
            window = self.wine.inspect(caption)
            if not window or not window["visible"]:
                continue
            control = next((c for c in window["children"] if c["focused"]), None)
            if control is None:
                continue
            if control["class"] == "Edit":
                return "SpinEdit1"
            return prefix + NAMES.get((prefix, control["text"]), control["text"])
        return "nobody"

    def about(self):
        window = self.wine.inspect(ABOUT_CAPTION)
        return "open" if window and window["visible"] else "closed"

    def ended(self):
        return self.wine.exit_status(10)

    def mouse(self, *steps):
        subprocess.run(["xdotool", *steps], timeout=30)

    def move_to(self, point):
        at = screen_point(self.main, *point)
        self.mouse("mousemove", str(at[0]), str(at[1]))

    def watch_the_cat(self, milliseconds):
        before = len(self.wine.printed())
        self.wine.hook(WATCH_CAT, milliseconds)
        line = wait_for(lambda: next((line for line in self.wine.printed()[before:].splitlines()
                                      if line.startswith("cat\t")), None),
                        milliseconds / 1000 + 20, 0.2)
        if line is None:
            self.expect(False, "the program did not say where the cat stood")
            return
        _, took, places = line.split("\t")
        self.walking, self.steps_per_second = cat_walk([int(p) for p in places.split()],
                                                       int(took))

    def do(self, action, argument):
        wine = self.wine
        if action == "focus":
            _, control = self.window(argument)
            wine.hook(FOCUS, control["handle"])
        elif action == "key":
            keys(KEYS[argument])
        elif action == "type":
            typed(argument)
        elif action == "select all":
            _, edit = self.window("SpinEdit1")
            wine.post_to(edit["handle"], EM_SETSEL, 0, -1)
        elif action == "paste":
            self.expect(wine.tool("--clipboard", argument), "the clipboard took the text")
            keys("ctrl+v")
        elif action == "click":
            click(self.main, *self.point(argument))
        elif action == "right click":
            click(self.main, *self.point(argument), button=3)
        elif action == "activate":
            _, edit = self.window("SpinEdit1")
            wine.hook(DO_DEFAULT_ACTION, self.arrow_ids[argument] << 32 | edit["handle"])
        elif action == "press":
            # Where "move off" goes is found before the press: asking Wine
            # takes long enough on a loaded machine for the arrow to repeat.
            self.held, self.off = self.point(argument), self.point("Button3")
            self.move_to(self.held)
            self.mouse("mousedown", "1")
        elif action == "move off":
            self.move_to(self.off)
        elif action == "move to":
            self.move_to(self.held)
        elif action == "release":
            self.mouse("mouseup", "1")
        elif action == "wait":
            time.sleep(argument / 1000)
        elif action == "see field":
            self.see(self.field, argument, "field")
        elif action == "see focus":
            self.see(self.focus, argument, "focus")
        elif action == "see about":
            self.see(self.about, argument, "about window")
        elif action == "watch the cat":
            self.watch_the_cat(argument)
        else:
            self.expect(False, f"unknown action {action}")

    def see(self, read, want, what):
        """Whether `read` gives `want` within SEEN_WITHIN seconds."""
        got = [None]

        def matches():
            got[0] = read()
            return got[0] == want
        self.expect(wait_for(matches, SEEN_WITHIN, 0.2), f"{what} {got[0]!r}, not {want!r}")
        return got[0]

    def expect(self, ok, what):
        if not ok:
            self.failures.append(what)


def arrow_part_ids(wine, folder):
    """The child ids of the speed field's arrows among its parts, as a
    screen reader finds them in the accessibility tree."""
    wine.start(folder)
    ids = {}
    if wait_window(wine, CAPTION) is not None:
        rows = accessibility_tree(wine)
        field = next(i for i, row in enumerate(rows) if row[1] == "Edit")
        depth, child = rows[field][0], 0
        for row in rows[field + 1:]:
            if row[0] != depth + 1 or row[1] != "Edit":
                break
            child += 1
            for arrow, name in ARROW_NAMES.items():
                if row[4] == name:
                    ids[arrow] = child
    wine.post(APPLICATION, WM_CLOSE, 0)
    wine.exit_status()
    return ids


class ScenarioTest(unittest.TestCase):
    def test_every_row(self):
        build = os.path.abspath(sys.argv[1])
        work = tempfile.mkdtemp(prefix="lukomorye-scenarios-")
        wine = Wine(work, build)
        # The build's own pictures, in the folder the program is started from.
        folder = os.path.join(build, "pictures")
        try:
            arrow_ids = arrow_part_ids(wine, folder)
            self.assertEqual(sorted(arrow_ids), ["down", "up"], "the arrows' parts were found")
            for number, scenario in enumerate(TABLE, 1):
                with self.subTest(f"row {number}: {scenario['name']}"):
                    reason = scenario.get("exceptions", {}).get(FRONT_END)
                    if reason:
                        self.skipTest(f"an exception on Windows: {reason}")
                    started = time.monotonic()
                    self.run_row(wine, folder, arrow_ids, scenario)
                    print(f"row {number} passed in {time.monotonic() - started:.1f} s", flush=True)
        finally:
            wine.stop_server()
            shutil.rmtree(work, ignore_errors=True)

    def run_row(self, wine, folder, arrow_ids, scenario):
        program = WineDriver(wine, folder, arrow_ids)
        see = scenario["see"]
        try:
            for action, argument in scenario["do"]:
                program.do(action, argument)
            self.assertEqual(program.failures, [])
            if "field" in see:
                self.assertEqual(program.see(program.field, see["field"], "field"), see["field"])
            if "field at least" in see:
                self.assertGreaterEqual(int(program.field()), see["field at least"])
            if "focus" in see:
                self.assertEqual(program.see(program.focus, see["focus"], "focus"), see["focus"])
            if "about" in see:
                self.assertEqual(program.see(program.about, see["about"], "about window"),
                                 see["about"])
            if "walking" in see:
                self.assertEqual(program.walking, see["walking"])
            if "steps per second" in see:
                expected = see["steps per second"]
                print(f"{program.steps_per_second:.0f} steps a second", flush=True)
                self.assertAlmostEqual(program.steps_per_second, expected, delta=expected / 10)
            if "ended" in see:
                ended = wait_for(lambda: wine.program.poll() is not None, 10)
                self.assertEqual(ended, see["ended"])
        finally:
            subprocess.run(["xdotool", "mouseup", "1"], timeout=30)
            if wine.program.poll() is None:
                wine.post(APPLICATION, WM_CLOSE, 0)
            status = wine.exit_status()
        # Every row ends cleanly: as the user ended it, or by the taskbar's Close.
        self.assertEqual(status, 0)

if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
