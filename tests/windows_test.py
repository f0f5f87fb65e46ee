"""The Windows program under Wine, on the X server with_x11 starts.

Usage: with_x11 python3 windows_test.py WINDOWS_BUILD_DIR
WINDOWS_BUILD_DIR holds lukomorye.exe and lukomorye-inspect.exe, which tells
what the program's windows hold as its own user32 sees them. The test makes
its own Wine prefix, writes marker pictures whose every pixel says which file
and which of its pixels it is, and checks, case by case:
  - start-up: the windows, their captions and places, the panel's controls
    and the first picture exact at the design places;
  - the keys: Tab through the controls in the tab order, Enter and Space on
    a focused button;
  - the walk: "ПЕСНЯ" walks right, "СКАЗКА" turns back, the speed field's
    typing filter, its arrows and keys, 0 halting the walk, and a held
    arrow's repeats;
  - the about window: modal over the main window, closed by "OK" and by its
    close box;
  - the taskbar and the keyboard: minimizing either window sends both to
    the taskbar button "ORMI" and restoring it brings them back with their
    focus; activating the button activates the window that takes input; the
    about window opens with the focus on "OK", Enter, Space and Esc close it
    and the focus goes back; a window activated again gets its focus back;
  - the exit: "ВЫХОД", the close box and the taskbar button's Close end the
    program with status 0, also with the about window open, with an error
    box up, with the focus in the speed field and with an arrow held; and no
    message reaches a destroyed control on the way (the test build makes
    one fault, and Wine reports the fault);
  - an input method's text filtered as typing is; an error box not stacked
    on another while an arrow is held (the test build's hooks make the
    timers refuse and commit an input method's text);
  - the names and roles screen readers get through Microsoft Active
    Accessibility, as the test build prints them from inside;
  - the error boxes: a missing and a broken picture, captioned "ORMI";
  - at 192 pixels per inch: the scene at twice its size, pixel for pixel.
The prefix maps the design's fonts to metric-compatible ones, as the desktop
does. LUKOMORYE_WINDOWS_SHOTS=DIR keeps a screenshot of each window there.
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checks import check, failures, wait_for  # noqa: E402
from design_literals import DESIGN  # noqa: E402
from wine_program import (ABOUT_CAPTION, APPLICATION, CAPTION, COMPOSE, REFUSE_TIMERS,  # noqa: E402
                          SC_CLOSE, SC_MINIMIZE, SC_RESTORE, WM_CLOSE, WM_SYSCOMMAND, Wine,
                          accessibility_tree, arrow_point, click, click_child, keys,
                          screen_point, shoot, speed_field, typed, wait_window)

# Marker pictures: red says the file, green and blue the pixel's column and
# row (mod 256). Sizes other than a sprite's show the crop and the uncovered
# rest.
MARKERS = {
    "oak.bmp": (10, 1017, 633),
    "kis.bmp": (20, 90, 80),
    "kis1.bmp": (31, 97, 97),
    "kis2.bmp": (32, 97, 97),
    "kis3.bmp": (33, 97, 97),
    "kis4.bmp": (34, 97, 97),
    "house1.bmp": (41, 97, 97),
    "house2.bmp": (42, 97, 97),
    "solider.bmp": (51, 60, 130),
    "solider1.bmp": (52, 49, 121),
    "mermaid2.bmp": (60, 145, 145),
}
# Where the oak may be covered by a sprite that moves or comes and goes: the
# house's box, the knights' places, the mermaid, the walking cats' track.
MOVING = [(800, 250, 1017, 497), (0, 336, 177, 497), (249, 119, 394, 264), (160, 380, 780, 506)]
# Each knight's place and the part of the 60 x 130 picture it shows.
KNIGHTS = [(0, 408, 50, 89), (32, 384, 50, 105), (64, 368, 50, 113), (96, 352, 49, 121)]
# The panel's children in the tab order, places in the panel, as the
# inspector names them: (window class, caption or None, place).
PANEL = tuple(DESIGN["panel"]["place"])
_KINDS = {"button": "Button", "spin edit": "Edit"}
_BY_NAME = {c["name"]: c for c in DESIGN["panel_controls"]}
CONTROLS = [(_KINDS[_BY_NAME[n]["kind"]], _BY_NAME[n].get("caption"), tuple(_BY_NAME[n]["place"]))
            for n in DESIGN["tab_order"]]
LABEL = next(c for c in DESIGN["panel_controls"] if c["kind"] == "label")
SPEED = str(_BY_NAME["SpinEdit1"]["value"])
ABOUT_BOUNDS = DESIGN["about_window"]["bounds"]
ABOUT_CONTROLS = {c["name"]: c for c in DESIGN["about_controls"]}
ABOUT, SONG, TALE, EXIT = (_BY_NAME[n]["caption"] for n in ("Button5", "Button1", "Button2",
                                                              "Button3"))
OK = ABOUT_CONTROLS["Button1"]["caption"]
AUTHOR = ABOUT_CONTROLS["Label1"]["caption"]
# Microsoft Active Accessibility's roles.
ROLE_SPIN_BUTTON, ROLE_PUSH_BUTTON, ROLE_GRAPHIC = 0x34, 0x2B, 0x28


def write_marker(path, red, width, height):
    stride = width * 3 + (-width * 3) % 4
    rows = []
    for y in reversed(range(height)):
        row = bytearray()
        for x in range(width):
            row += bytes((y % 256, x % 256, red))  # blue, green, red
        rows.append(bytes(row) + b"\0" * (stride - width * 3))
    pixels = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + pixels)


def pixel(shot, x, y):
    row = shot[2][y]
    return tuple(row[x * 3:x * 3 + 3])


def scene_mismatches(shot, origin, scale=1, limit=5):
    """The first pixels of the first picture that are not as drawn: the oak
    outside the moving sprites' boxes, the sitting cat, the window's colour."""
    bad = []
    oak_red = MARKERS["oak.bmp"][0]
    cat_red, cat_w, cat_h = MARKERS["kis.bmp"]
    for y in range(0, 632, 3):
        for x in range(0, 1017, 3):
            if any(l <= x < r and t <= y < b for l, t, r, b in MOVING):
                continue
            if 430 <= x < 430 + cat_w and 408 <= y < 408 + cat_h:
                want = (cat_red, (x - 430) % 256, (y - 408) % 256)
            else:
                want = (oak_red, x % 256, y % 256)
            for dy in range(scale):
                for dx in range(scale):
                    got = pixel(shot, origin[0] + x * scale + dx, origin[1] + y * scale + dy)
                    if got != want and len(bad) < limit:
                        bad.append(((x, y), got, want))
    return bad


def find_marker(shot, origin, red, box):
    """The top-left corner of a marker picture as drawn in the box (left,
    top, right, bottom), taken from its pixels' own column and row, and how
    many of its pixels show; None when none does."""
    left, top, right, bottom = box
    corners = {}
    for y in range(top, bottom):
        for x in range(left, right):
            r, g, b = pixel(shot, origin[0] + x, origin[1] + y)
            if r == red:
                corner = (x - g, y - b)
                corners[corner] = corners.get(corner, 0) + 1
    if not corners:
        return None
    return max(corners.items(), key=lambda item: item[1])


def walking(shot, origin):
    """Which walking cat markers show on the track, with their left edges."""
    found = {}
    for name in ("kis1.bmp", "kis2.bmp", "kis3.bmp", "kis4.bmp"):
        hit = find_marker(shot, origin, MARKERS[name][0], (160, 430, 780, 440))
        if hit:
            found[name] = hit[0]
    return found


def cat_left(shot, origin):
    found = walking(shot, origin)
    return next(iter(found.values()))[0] if found else None


def check_start_up(wine, folder):
    wine.start(folder)
    main = wait_window(wine, CAPTION)
    if not check(main is not None, "the main window opens"):
        return None
    check(main["maximized"], "the main window opens maximized")
    app = wine.inspect("ORMI")
    check(app is not None and app["class"] == "LukomoryeApplication",
          'the application\'s window, the taskbar\'s button, is titled "ORMI"')
    panel = next((c for c in main["children"] if c["rect"] == list(PANEL)), None)
    check(panel is not None, f"the panel at {PANEL}")
    children = [c for c in main["children"] if c["class"] in ("Button", "Edit", "Static",
                                                                "msctls_updown32")]
    tab_order = [(c["class"], c["text"] if c["class"] == "Button" else None)
                 for c in children if c["tabstop"]]
    check(tab_order == [(kind, text) for kind, text, _ in CONTROLS],
          f"the tab order {[t for _, t, _ in CONTROLS]}: {tab_order}")
    for kind, text, (x, y, w, h) in CONTROLS:
        want = [PANEL[0] + x, PANEL[1] + y, w, h]
        if kind == "Edit":
            edit = next(c for c in children if c["class"] == "Edit")
            arrows = next(c for c in children if c["class"] == "msctls_updown32")
            got = [edit["rect"][0], edit["rect"][1],
                   arrows["rect"][0] + arrows["rect"][2] - edit["rect"][0], edit["rect"][3]]
            check(got == want and edit["text"] == SPEED,
                  f"the spin edit at {want}, showing {SPEED}: {got}")
        else:
            got = next(c for c in children if c["text"] == text)["rect"]
            check(got == want, f'"{text}" at {want}: {got}')
    label = next(c for c in children if c["text"] == LABEL["caption"])
    x, y = LABEL["place"][:2]
    check(label["rect"][:2] == [PANEL[0] + x, PANEL[1] + y], f"the label at ({x}, {y}) in the panel")

    time.sleep(1)
    shot = shoot("main")
    origin = main["client"][:2]
    bad = scene_mismatches(shot, origin)
    check(not bad, f"the oak and the sitting cat exact at their design places: {bad}")
    check(pixel(shot, origin[0] + 1100, origin[1] + 300) == tuple(main["window_colour"]),
          "the window's colour right of the oak")
    house = (find_marker(shot, origin, MARKERS["house1.bmp"][0], (800, 250, 1017, 497)) or
             find_marker(shot, origin, MARKERS["house2.bmp"][0], (800, 250, 1017, 497)))
    check(house is not None and 800 <= house[0][0] <= 920 and 250 <= house[0][1] <= 400
          and house[1] == 97 * 97, f"the house whole in its box: {house}")
    knight = find_marker(shot, origin, MARKERS["solider.bmp"][0], (0, 336, 177, 497))
    knight5 = find_marker(shot, origin, MARKERS["solider1.bmp"][0], (0, 336, 177, 497))
    shown = [(k[0][0], k[0][1], k[1]) for k in (knight, knight5) if k]
    places = [(x, y, w * h) for x, y, w, h in KNIGHTS] + [(128, 336, 49 * 121)]
    check(len(shown) == 1 and shown[0] in places,
          f"one knight, cropped to its place: {shown}")
    return main


def focused(wine):
    """The control with the keyboard focus, as in CONTROLS: (class, caption)."""
    window = wine.inspect(CAPTION)
    control = next((c for c in window["children"] if c["focused"]), None) if window else None
    if control is None:
        return None
    return control["class"], control["text"] if control["class"] == "Button" else None


def check_field(wine, expected, what):
    """The speed field read once, judged and shown from that one reading."""
    text = speed_field(wine)
    check(text == expected, f"{what}: {text!r}")


def check_walk(wine, main):
    origin = main["client"][:2]
    check(walking(shoot(), origin) == {}, "no walking cat before a walk command")
    order = [(kind, text) for kind, text, _ in CONTROLS]
    seen = [focused(wine)]
    for _ in CONTROLS:
        keys("Tab")
        seen.append(focused(wine))
    check(seen == order + order[:1],
          f"Tab from the first control walks the tab order round to it again: {seen}")
    # Pressed on "ПЕСНЯ" and let go off it: focused, not clicked.
    x, y, w, h = next(c for c in main["children"] if c["text"] == SONG)["rect"]
    subprocess.run(["xdotool", "mousemove", str(origin[0] + x + w // 2), str(origin[1] + y + h // 2),
                    "mousedown", "1", "mousemove", str(origin[0] + x + w // 2),
                    str(origin[1] + y - h), "mouseup", "1"], timeout=30)
    keys("Return")
    time.sleep(2.2)
    first = cat_left(shoot(), origin)
    time.sleep(1.7)
    second = cat_left(shoot("walk"), origin)
    check(first is not None and second is not None and (second > first or second < 300),
          f'Enter on a focused "{SONG}" walks the cat right: {first}, then {second}')
    keys("Tab", "space")
    time.sleep(1.8)
    found = walking(shoot(), origin)
    check(set(found) <= {"kis3.bmp", "kis4.bmp"} and found,
          f'Space on a focused "{TALE}" shows the leftward frames: {sorted(found)}')
    first = cat_left(shoot(), origin)
    time.sleep(1.7)
    second = cat_left(shoot(), origin)
    check(first is not None and second is not None and (second < first or second > 600),
          f'"{TALE}" walks the cat left: {first}, then {second}')

    click_child(main, SPEED)
    keys("End", "BackSpace", "BackSpace")
    typed("1x2y ")
    check_field(wine, "12", "typing keeps digits only")
    keys("Up", "Up")
    check_field(wine, "14", "the Up key steps by 1")
    click(main, *arrow_point(main, 1))
    check_field(wine, "15", "the up arrow steps by 1")
    click(main, *arrow_point(main, -1))
    click(main, *arrow_point(main, -1))
    check_field(wine, "13", "the down arrow steps by 1")
    keys("Return")
    check_field(wine, "13", "Enter is refused")
    keys("BackSpace", "BackSpace")
    typed("0")
    time.sleep(0.5)
    first = cat_left(shoot(), origin)
    time.sleep(1.0)
    second = cat_left(shoot(), origin)
    check(first == second, f"speed 0 halts the walk: {first}, then {second}")
    keys("BackSpace")
    typed("20")
    time.sleep(0.3)
    first = cat_left(shoot(), origin)
    time.sleep(0.5)
    second = cat_left(shoot(), origin)
    check(first != second, f"speed 20 walks again: {first}, then {second}")
    check_held_arrows(wine, main)


def check_held_arrows(wine, main):
    """A held arrow steps at the press, 400 ms later, then every 100 ms: held
    1 s, 8 times (6 to 9 on a loaded machine); 300 ms, once; 450 ms, twice
    (the middle of three holds, as one may be stretched or cut short)."""
    value = [int(speed_field(wine))]

    def held(arrow, seconds):
        point = screen_point(main, *arrow_point(main, arrow))
        subprocess.run(["xdotool", "mousemove", str(point[0]), str(point[1]), "mousedown", "1",
                        "sleep", str(seconds), "mouseup", "1"], timeout=30)
        time.sleep(0.3)
        before, value[0] = value[0], int(speed_field(wine))
        return (value[0] - before) * arrow

    steps = held(1, 1.0)
    check(6 <= steps <= 9, f"the up arrow held 1 s steps 8 times (6 to 9): {steps}")
    steps = held(-1, 0.3)
    check(steps == 1, f"the down arrow held 300 ms steps once: {steps}")
    steps = [held(-1, 0.45) for _ in range(3)]
    check(sorted(steps)[1] == 2, f"the down arrow held 450 ms steps twice: {steps}")


def check_about(wine, main):
    origin = main["client"][:2]
    click_child(main, ABOUT)
    about = wait_window(wine, ABOUT_CAPTION, seconds=20)
    if not check(about is not None, "the about window opens"):
        return
    check(about["window"][2:] == ABOUT_BOUNDS[2:],
          f"the about window {ABOUT_BOUNDS[2]} x {ABOUT_BOUNDS[3]}: {about['window']}")
    texts = {c["text"]: c["rect"] for c in about["children"]}
    for control in ABOUT_CONTROLS.values():
        if "caption" in control:
            check(texts.get(control["caption"]) == control["place"],
                  f'"{control["caption"]}" at {control["place"]}: {texts.get(control["caption"])}')
    check(not wine.inspect(CAPTION)["enabled"], "the main window disabled while it is open")
    time.sleep(1)
    shot = shoot("about")
    # Right of its controls, below its line: the window's colour, as drawn.
    left, top, width, height = about["client"]
    check(pixel(shot, left + width - 12, top + height - 12) == tuple(about["window_colour"]),
          "the about window drawn on the screen in its colour")
    click_child(main, SONG)  # taken by nothing while the about window is open
    time.sleep(0.5)
    click_child(about, OK)
    check(wait_for(lambda: not (wine.inspect(ABOUT_CAPTION) or {"visible": False})["visible"],
                   10), f'"{OK}" closes it')
    after = walking(shoot(), origin)
    check(set(after) <= {"kis3.bmp", "kis4.bmp"} and after,
          f'a click on "{SONG}" while it was open changed nothing: the cat walks left: '
          f'{sorted(after)}')
    check(wine.inspect(CAPTION)["enabled"], "the main window takes input again")
    click_child(main, ABOUT)
    check(wait_window(wine, ABOUT_CAPTION, seconds=20) is not None, "it opens again")
    subprocess.run(["wmctrl", "-c", ABOUT_CAPTION], timeout=30)
    check(wait_for(lambda: not (wine.inspect(ABOUT_CAPTION) or {"visible": False})["visible"],
                   10), "its close box closes it")
    check(wait_for(lambda: wine.inspect(CAPTION)["enabled"], 10),
          "the main window takes input again")


def window_state(wine, caption, window_class=""):
    window = wine.inspect(caption, window_class)
    if window is None:
        return None
    focus = next((c["text"] if c["class"] != "Edit" else "Edit"
                  for c in window["children"] if c["focused"]), None)
    return {"visible": window["visible"], "enabled": window["enabled"],
            "minimized": window["minimized"], "maximized": window["maximized"],
            "foreground": window["foreground"], "focus": focus}


def wait_state(wine, caption, want, seconds=10):
    """The window's state once it has every item of `want`, or its last."""
    last = [None]

    def matches():
        last[0] = window_state(wine, caption)
        return last[0] is not None and all(last[0].get(k) == v for k, v in want.items())
    wait_for(matches, seconds, 0.3)
    return last[0]


def check_taskbar_and_keyboard(wine, main):
    """Minimize, restore and activation through the taskbar button; the
    focus kept across them; the about window's keys."""
    click_child(main, SPEED)  # the speed field, by its first text
    shown = {"visible": True, "maximized": True, "foreground": True, "focus": "Edit"}
    window = subprocess.run(["xdotool", "search", "--name", "^" + CAPTION.replace(".", "[.]") + "$"],
                            capture_output=True, text=True, timeout=30).stdout.split()
    subprocess.run(["xdotool", "windowminimize", window[0]], timeout=30)
    got = wait_state(wine, CAPTION, {"visible": False})
    app = wine.inspect(*APPLICATION)
    check(got and not got["visible"] and app and app["minimized"],
          f'the main window\'s minimize box hides it and minimizes "ORMI": {got}, '
          f'{app and app["minimized"]}')
    wine.post(APPLICATION, WM_SYSCOMMAND, SC_RESTORE)
    got = wait_state(wine, CAPTION, shown)
    check(all(got.get(k) == v for k, v in shown.items()),
          f'restoring "ORMI" brings it back maximized, its focus in the speed field: {got}')
    wine.post((CAPTION, ""), WM_SYSCOMMAND, SC_MINIMIZE)
    got = wait_state(wine, CAPTION, {"visible": False})
    check(got and not got["visible"], f"SC_MINIMIZE to the main window hides it: {got}")
    wine.post(APPLICATION, WM_SYSCOMMAND, SC_RESTORE)
    got = wait_state(wine, CAPTION, shown)
    check(all(got.get(k) == v for k, v in shown.items()), f"and it comes back: {got}")

    # Another program in front, then back: by the taskbar button, and by the
    # window itself (Alt+Tab, a click on its caption).
    for how in ("the taskbar button", "the window itself"):
        other = subprocess.Popen(["wine", os.path.join(wine.build, "lukomorye-inspect.exe"),
                                  "--foreground", "6"], env=wine.env)
        got = wait_state(wine, CAPTION, {"foreground": False, "focus": None})
        if how == "the taskbar button":
            wine.tool("--activate", *APPLICATION)
        else:
            wine.tool("--activate", CAPTION, "")
        got = wait_state(wine, CAPTION, {"foreground": True, "focus": "Edit"})
        check(got["foreground"] and got["focus"] == "Edit",
              f"activated again through {how}, the main window has its focus back in the "
              f"speed field: {got}")
        other.wait(timeout=30)

    keys("shift+Tab", "shift+Tab", "shift+Tab")
    check(focused(wine) == ("Button", ABOUT), f'Shift+Tab back to "{ABOUT}": {focused(wine)}')
    for opener, closer in (("space", "Return"), ("Return", "space"), ("Return", "Escape")):
        keys(opener)
        about = wait_state(wine, ABOUT_CAPTION, {"visible": True, "focus": OK})
        check(about and about["visible"] and about["focus"] == OK,
              f'{opener} on "{ABOUT}" opens the about window, the focus on "{OK}": {about}')
        keys(closer)
        about = wait_state(wine, ABOUT_CAPTION, {"visible": False})
        back = wait_state(wine, CAPTION, {"focus": ABOUT})
        check(about and not about["visible"] and back["focus"] == ABOUT,
              f'{closer} closes it and the focus goes back to "{ABOUT}": {about}, {back}')

    keys("Return")
    wait_state(wine, ABOUT_CAPTION, {"visible": True, "focus": OK})
    wine.post((ABOUT_CAPTION, ""), WM_SYSCOMMAND, SC_MINIMIZE)
    about = wait_state(wine, ABOUT_CAPTION, {"visible": False})
    hidden = wait_state(wine, CAPTION, {"visible": False})
    check(not about["visible"] and not hidden["visible"],
          f"SC_MINIMIZE to the about window hides both windows: {about}, {hidden}")
    wine.post(APPLICATION, WM_SYSCOMMAND, SC_RESTORE)
    about = wait_state(wine, ABOUT_CAPTION, {"visible": True, "foreground": True, "focus": OK})
    behind = window_state(wine, CAPTION)
    check(about["foreground"] and about["focus"] == OK and behind["visible"]
          and not behind["enabled"],
          f'restored, the about window is in front with "{OK}" focused, the main window '
          f'disabled behind it: {about}, {behind}')
    keys("Escape")
    back = wait_state(wine, CAPTION, {"enabled": True, "focus": ABOUT})
    check(back["enabled"] and back["focus"] == ABOUT, f"and Esc closes it: {back}")


def check_accessibility(wine):
    """The names and roles a screen reader gets through Microsoft Active
    Accessibility, which Wine's oleacc answers only inside the program."""
    rows = accessibility_tree(wine)
    named = {(row[1], row[4]): row for row in rows}
    for caption in (ABOUT, SONG, TALE, EXIT, OK):
        check(("Button", caption) in named, f'the button "{caption}" is named by its caption')
    for text in (LABEL["caption"], AUTHOR):
        check(("Static", text) in named, f'"{text}" is readable')
    spin = [row for row in rows if row[1] == "Edit" and row[2] == ROLE_SPIN_BUTTON]
    check(len(spin) == 1 and spin[0][4] == LABEL["caption"] and spin[0][5] == SPEED,
          f'the speed field is a spin button named "{LABEL["caption"]}", its value {SPEED}: '
          f'{spin}')
    arrows = [row[4] for row in rows if row[1] == "Edit" and row[2] == ROLE_PUSH_BUTTON]
    check(arrows == ["больше", "меньше"], f'its arrows are "больше" and "меньше": {arrows}')
    pictures = {row[4]: row[6] for row in rows if row[2] == ROLE_GRAPHIC}
    words = ["дуб", "кот", "избушка", "витязи", "русалка"]
    check(all(w in pictures.get("Лукоморье", "").lower() for w in words),
          f'the scene is a graphic named "Лукоморье" and tells of {", ".join(words)}: {pictures}')
    check(all(w in pictures.get("Рисунок", "").lower() for w in ("дуб", "кот")),
          f'the about window\'s picture is a graphic named "Рисунок", described: {pictures}')


def check_endings(wine, folder, missing):
    """The taskbar button's Close ends the program at once with status 0,
    whatever is open, and no message reaches a destroyed control."""
    # The focus in the speed field; an input method's text on the way.
    wine.start(folder)
    main = wait_window(wine, CAPTION)
    if check(main is not None, "the program starts again"):
        check_accessibility(wine)
        click_child(main, SPEED)
        wine.hook(COMPOSE, ord("ａ"))
        time.sleep(0.5)
        check_field(wine, SPEED, f'a committed "ａ" from the input method leaves "{SPEED}"')
        wine.hook(COMPOSE, ord("5"))
        check(wait_for(lambda: speed_field(wine) == SPEED + "5", 5),
              f'a committed "5" goes in: {speed_field(wine)!r}')
        check(focused(wine) == ("Edit", None), "the focus in the speed field")
    wine.post(APPLICATION, WM_CLOSE, 0)
    status = wine.exit_status()
    check(status == 0, f'WM_CLOSE to "ORMI" with the focus in the speed field ends the program '
                       f'with status 0, cleanly: {status}')

    # An arrow held while the timers are refused: one error box, not one a
    # repeat; then Close with the box up and the arrow held.
    wine.start(folder)
    main = wait_window(wine, CAPTION)
    if check(main is not None, "the program starts again"):
        click_child(main, SONG)
        wine.hook(REFUSE_TIMERS)
        time.sleep(0.5)
        point = screen_point(main, *arrow_point(main, 1))
        subprocess.run(["xdotool", "mousemove", str(point[0]), str(point[1]), "mousedown", "1"],
                       timeout=30)
        wait_window(wine, "ORMI", "#32770", seconds=20)
        time.sleep(1.0)  # room for repeats, and for a second box
        box = wine.inspect("ORMI", "#32770")
        shown = box and [c["text"] for c in box["children"] if c["class"] == "Static" and c["text"]]
        check(box is not None and box["matching"] == 1 and shown == ["Not enough timers available."],
              f"a held arrow with the timers refused shows one error box: "
              f"{box and box['matching']}, {shown}")
        wine.post(APPLICATION, WM_SYSCOMMAND, SC_CLOSE)
        status = wine.exit_status()
        subprocess.run(["xdotool", "mouseup", "1"], timeout=30)
        check(status == 0, f"SC_CLOSE to \"ORMI\" with the box up and the arrow held ends the "
                           f"program with status 0, cleanly: {status}")

    # The about window open.
    wine.start(folder)
    main = wait_window(wine, CAPTION)
    if check(main is not None, "the program starts again"):
        click_child(main, ABOUT)
        check(wait_window(wine, ABOUT_CAPTION, seconds=20) is not None, "the about window opens")
        wine.post(APPLICATION, WM_SYSCOMMAND, SC_CLOSE)
        status = wine.exit_status()
        check(status == 0, f'SC_CLOSE to "ORMI" with the about window open ends the program '
                           f'with status 0, cleanly: {status}')

    # An error box at start-up, before the main window.
    wine.start(missing)
    box = wait_window(wine, "ORMI", "#32770", seconds=60)
    if check(box is not None, "a missing picture: the error box"):
        wine.post(APPLICATION, WM_SYSCOMMAND, SC_CLOSE)
        status = wine.exit_status()
        check(status == 0, f'SC_CLOSE to "ORMI" with the start-up error box up ends the program '
                           f'with status 0: {status}')


def check_error_box(wine, folder, text, what):
    wine.start(folder)
    box = wait_window(wine, "ORMI", "#32770", seconds=60)
    if not check(box is not None, f"{what}: an error box captioned \"ORMI\""):
        wine.exit_status(1)
        return
    shown = [c["text"] for c in box["children"] if c["class"] == "Static" and c["text"]]
    check(shown == [text], f"{what}: the box says {text!r}: {shown}")
    main = wine.inspect(CAPTION)
    check(main is None or not main["visible"], f"{what}: the box comes before the main window")
    shoot("error-box")
    click_child(box, "OK")
    main = wait_window(wine, CAPTION, seconds=30)
    check(main is not None, f"{what}: the main window opens once the box is closed")
    subprocess.run(["wmctrl", "-c", CAPTION], timeout=30)
    check(wine.exit_status() == 0, f"{what}: the close box ends the program with status 0")


def check_high_dpi(wine, folder):
    wine.set_dpi(192)
    wine.start(folder)
    main = wait_window(wine, CAPTION)
    if not check(main is not None, "at 192 dpi: the main window opens"):
        return
    panel = next((c for c in main["children"] if c["class"] == "LukomoryePanel"), None)
    check(panel is not None and panel["rect"] == [336, 1264, 1218, 146],
          f"at 192 dpi: the panel at twice its place and size: {panel and panel['rect']}")
    label = next(c for c in main["children"] if c["text"] == LABEL["caption"])
    check(label["rect"][3] >= 2 * LABEL["place"][3] - 2,
          f"at 192 dpi: the label's text laid out twice as tall: {label['rect']}")
    time.sleep(1)
    shot = shoot("main-192dpi")
    width, height = shot[0], shot[1]
    origin = main["client"][:2]
    if check(origin[0] + 2034 <= width and origin[1] + 1264 <= height,
             "at 192 dpi: the screen holds the scene"):
        bad = scene_mismatches(shot, origin, scale=2)
        check(not bad, f"at 192 dpi: every oak and cat pixel a sharp 2 x 2 block: {bad}")
    subprocess.run(["wmctrl", "-c", CAPTION], timeout=30)
    check(wine.exit_status() == 0, "at 192 dpi: the close box ends the program with status 0")


def main():
    build = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix="lukomorye-windows-")
    try:
        markers = os.path.join(work, "markers")
        os.mkdir(markers)
        for name, (red, width, height) in MARKERS.items():
            write_marker(os.path.join(markers, name), red, width, height)
        missing = os.path.join(work, "missing")
        shutil.copytree(markers, missing)
        os.unlink(os.path.join(missing, "oak.bmp"))
        broken = os.path.join(work, "broken")
        shutil.copytree(markers, broken)
        with open(os.path.join(broken, "oak.bmp"), "wb") as f:
            f.write(b"this is no bitmap\n")

        wine = Wine(work, build)
        main_window = check_start_up(wine, markers)
        if main_window:
            check_walk(wine, main_window)
            check_about(wine, main_window)
            check_taskbar_and_keyboard(wine, main_window)
            click_child(main_window, EXIT)
            check(wine.exit_status() == 0, f'"{EXIT}" ends the program with status 0')
        check_endings(wine, markers, missing)

        # Wine names the folder's Unix path on its drive Z:.
        missing_path = "Z:" + missing.replace("/", "\\") + "\\oak.bmp"
        check_error_box(wine, missing, f'Cannot open file "{missing_path}". File not found.',
                        "a missing picture")
        check_error_box(wine, broken, "Bitmap image is not valid.", "a broken picture")
        check_high_dpi(wine, markers)
        wine.stop_server()
    finally:
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        print(f"{len(failures)} failed:\n  " + "\n  ".join(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
