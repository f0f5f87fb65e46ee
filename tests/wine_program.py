"""What the Windows program's tests share: a Wine prefix of their own, the
program started in it on the X server with_x11 starts, lukomorye-inspect.exe
(what the program's windows hold as its own user32 sees them, and messages
posted to them as the taskbar or another program would post them), the test
build's hooks (test_hooks.h), and the X server's mouse and keys (xdotool).
The windows' captions come from the design's literals."""
import json
import os
import shutil
import subprocess
import tempfile

from checks import wait_for
from design_literals import DESIGN
from scene_in_shots import read_ppm

CAPTION = DESIGN["main_window"]["caption"]
ABOUT_CAPTION = DESIGN["about_window"]["caption"]
IMAGEMAGICK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "imagemagick")

# What the prefix's registry holds for the tests: the design's fonts mapped to
# metric-compatible ones (the desktop's stand-ins), and no crash dialog.
REGISTRY = """Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]
"Times New Roman"="Liberation Serif"
"MS Sans Serif"="Liberation Sans"
"Monotype Corsiva"="Z003"

[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]
"ShowCrashDialog"=dword:00000000
"""
# Window messages, system commands and the test build's hooks (test_hooks.h).
WM_CLOSE, WM_SYSCOMMAND, EM_SETSEL = 0x10, 0x112, 0xB1
SC_MINIMIZE, SC_CLOSE, SC_RESTORE = 0xF020, 0xF060, 0xF120
HOOK = "LukomoryeTestHook"
REFUSE_TIMERS, COMPOSE, PRINT_ACCESSIBILITY, FOCUS, DO_DEFAULT_ACTION, WATCH_CAT = range(1, 7)
APPLICATION = ("ORMI", "LukomoryeApplication")


class Wine:
    def __init__(self, work, build):
        self.build = build
        self.work = work
        # Wine's own word on a fault in the program, even one it passes over.
        self.env = dict(os.environ, WINEPREFIX=os.path.join(work, "prefix"),
                        WINEDEBUG="-all,err+seh", WINEDLLOVERRIDES="mscoree,mshtml=")
        # Making a prefix now and then fails on a loaded machine; once more is enough.
        for attempt in range(2):
            made = subprocess.run(["wine", "wineboot", "-i"], env=self.env, capture_output=True,
                                  timeout=300)
            if made.returncode == 0:
                break
            print(f"wineboot -i failed ({made.returncode}): {made.stderr.decode()[-1000:]}",
                  flush=True)
            self.stop_server()
        else:
            raise RuntimeError("no Wine prefix could be made")
        registry = os.path.join(work, "tests.reg")
        with open(registry, "w", encoding="utf-8") as f:
            f.write(REGISTRY)
        subprocess.run(["wine", "regedit", registry], env=self.env, capture_output=True,
                       timeout=120, check=True)
        self.program = None
        self.errors = os.path.join(work, "wine-errors.txt")
        self.output = os.path.join(work, "program-output.txt")

    def set_dpi(self, dpi):
        self.stop_server()
        subprocess.run(["wine", "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels",
                        "/t", "REG_DWORD", "/d", str(dpi), "/f"],
                       env=self.env, capture_output=True, timeout=60, check=True)
        self.stop_server()

    def stop_server(self):
        subprocess.run(["wineserver", "-k"], env=self.env, capture_output=True,
                       timeout=60)
        subprocess.run(["wineserver", "-w"], env=self.env, capture_output=True, timeout=60)

    def start(self, folder):
        with open(self.errors, "w") as errors, open(self.output, "w") as output:
            self.program = subprocess.Popen(["wine", os.path.join(self.build, "lukomorye.exe")],
                                            cwd=folder, env=self.env, stdout=output,
                                            stderr=errors)

    def exit_status(self, seconds=20):
        """The exit status, or what went wrong: still running, or a fault
        Wine reported (an exception in a window procedure it passed over)."""
        try:
            status = self.program.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            self.program.kill()
            self.program.wait()
            return "still running"
        with open(self.errors, errors="replace") as f:
            faults = [line.strip() for line in f if ":err:seh:" in line or "Unhandled" in line]
        return f"{status}, with faults: {faults}" if faults else status

    def tool(self, *arguments):
        return subprocess.run(["wine", os.path.join(self.build, "lukomorye-inspect.exe"),
                               *arguments], env=self.env, capture_output=True,
                              timeout=60).returncode == 0

    def post(self, window, message, wparam, lparam=0):
        """Posts a message to a top-level window (caption, class), as the
        taskbar or another program would."""
        return self.tool("--post", *window, str(message), str(wparam), str(lparam))

    def post_to(self, handle, message, wparam, lparam=0):
        """Posts a message to a window by its handle, a child window too."""
        return self.tool("--post-to", str(handle), str(message), str(wparam), str(lparam))

    def hook(self, command, argument=0):
        return self.post(APPLICATION, HOOK, command, argument)

    def printed(self):
        """What the program has written on its standard output so far."""
        with open(self.output, encoding="utf-8", errors="replace") as f:
            return f.read()

    def inspect(self, caption, window_class=""):
        try:
            result = subprocess.run(
                ["wine", os.path.join(self.build, "lukomorye-inspect.exe"), caption] +
                ([window_class] if window_class else []),
                env=self.env, capture_output=True, timeout=60)
        except subprocess.TimeoutExpired:
            print(f"the inspector did not answer about {caption!r}", flush=True)
            return None
        if result.returncode != 0:
            if result.returncode != 1:  # 1: no such window; anything else is the inspector's fault
                print(f"the inspector failed ({result.returncode}) about {caption!r}: "
                      f"{result.stderr.decode(errors='replace')[-500:]}", flush=True)
            return None
        return json.loads(result.stdout.decode("utf-8"))


def speed_field(wine):
    """The speed field's text as the program holds it, or what is wrong."""
    window = wine.inspect(CAPTION)
    if window is None:
        return "the main window not found"
    return next(c for c in window["children"] if c["class"] == "Edit")["text"]


def accessibility_tree(wine):
    """What a screen reader reads of every window of the program, as the test
    build prints it from inside: (depth, window class, role, state, name,
    value, description) for each object, each window's client object first,
    then its parts, then its child windows."""
    before = len(wine.printed())
    wine.hook(PRINT_ACCESSIBILITY)

    def printed():
        text = wine.printed()[before:]
        return text if text.endswith("\n\n") else None
    text = wait_for(printed, 20, 0.3) or ""
    rows = []
    for line in text.splitlines():
        fields = line.split("\t")
        if len(fields) == 7:
            rows.append((int(fields[0]), fields[1], int(fields[2]), int(fields[3]), *fields[4:]))
    return rows


def wait_window(wine, caption, window_class="", seconds=60):
    # The X server's word first: a Wine process is slow to start.
    wait_for(lambda: subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                                     "^" + caption.replace(".", "[.]") + "$"],
                                    capture_output=True, timeout=30).stdout, seconds, 0.3)
    return wait_for(lambda: (lambda w: w if w and w["visible"] else None)(
        wine.inspect(caption, window_class)), seconds, 0.5)


def grab_command():
    """ImageMagick's import, which reads the screen as it shows. Its X coder
    (`x:root`) gives a window black when the window has a colormap of its
    own, as Wine gives the about window."""
    found = shutil.which("import")
    return [found] if found else [shutil.which("magick") or "magick", "import"]


def shoot(keep_as=None):
    grab = grab_command() + ["-window", "root"]
    data = subprocess.run(grab + ["-depth", "8", "ppm:-"], capture_output=True, timeout=60,
                          check=True).stdout
    with tempfile.NamedTemporaryFile(suffix=".ppm", delete=False) as f:
        f.write(data)
    shot = read_ppm(f.name)
    os.unlink(f.name)
    shots = os.environ.get("LUKOMORYE_WINDOWS_SHOTS")
    if keep_as and shots:
        os.makedirs(shots, exist_ok=True)
        subprocess.run(grab + [os.path.join(shots, keep_as + ".png")], timeout=60)
    return shot


def screen_point(window, x, y):
    """A point of a window's client area, in its pixels, on the screen."""
    left, top = window["client"][:2]
    return left + x, top + y


def click(window, x, y, button=1):
    """Clicks at a point of a window's client area, in its pixels."""
    at = screen_point(window, x, y)
    subprocess.run(["xdotool", "mousemove", str(at[0]), str(at[1]), "click", str(button)],
                   timeout=30)


def click_child(window, text, offset=(0, 0)):
    child = next(c for c in window["children"] if c["text"] == text)
    x, y, w, h = child["rect"]
    click(window, x + w // 2 + offset[0], y + h // 2 + offset[1])


def arrow_point(window, direction):
    """The middle of the speed field's up (1) or down (-1) arrow, in the
    window's client area."""
    x, y, w, h = next(c for c in window["children"] if c["class"] == "msctls_updown32")["rect"]
    return x + w // 2, y + (h // 4 if direction > 0 else h * 3 // 4)


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "60", *names], timeout=30)


def typed(text):
    subprocess.run(["xdotool", "type", "--delay", "60", text], timeout=30)
