"""The Windows programs under Wine for the bench scripts, on the X server
with_x11 started: the tests' Wine prefix (the design's fonts mapped), whose
server stays up between runs so that no run pays for starting Wine's own
processes, and each program's main window found by its caption and driven
as measure.py drives the desktop program's."""
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "tests"))
import wine_program  # noqa: E402
import windows_test  # noqa: E402

MAIN_CAPTION = wine_program.CAPTION


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], capture_output=True, text=True,
                          timeout=30).stdout.strip()


def window_of(caption):
    """The X window of the visible top-level window of that caption, or None."""
    found = xdotool("search", "--onlyvisible", "--name",
                    "^" + caption.replace(".", "[.]") + "$").split()
    return found[0] if found else None


class WinePrefix:
    """A prefix of its own in a temporary folder, its server up until closed."""

    def __init__(self, build):
        self.build = build
        self.work = tempfile.TemporaryDirectory()
        self.wine = wine_program.Wine(self.work.name, build)
        self.env = dict(self.wine.env, WINEDEBUG="-all")
        self.server = subprocess.Popen(["wineserver", "-p", "-f"], env=self.env)
        time.sleep(1)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        subprocess.run(["wineserver", "-k"], env=self.env, timeout=60)
        self.server.wait(timeout=60)
        self.work.cleanup()

    def markers(self):
        """A folder of the tests' marker pictures, whose every pixel says which
        file and which of its pixels it is."""
        folder = os.path.join(self.work.name, "markers")
        if not os.path.isdir(folder):
            os.mkdir(folder)
            for name, (red, width, height) in windows_test.MARKERS.items():
                windows_test.write_marker(os.path.join(folder, name), red, width, height)
        return folder


class WineProgram:
    """One program of the build started in a folder, until its main window of
    that caption shows; click and xdotool as measure.set_walk drives it."""

    def __init__(self, prefix, exe, arguments, folder, caption, timeout=120):
        self.exe = os.path.join(prefix.build, exe)
        self.caption = caption
        self.started = time.monotonic()
        self.process = subprocess.Popen(["wine", self.exe, *arguments], cwd=folder,
                                        env=prefix.env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.window = None
        end = time.monotonic() + timeout
        while self.window is None:
            if time.monotonic() > end:
                self.close()
                raise RuntimeError(f"{exe} showed no window {caption!r} in {timeout} s")
            self.window = window_of(caption)
            if self.window is None:
                time.sleep(0.01)
        self.shown = time.monotonic()

    def pids(self):
        """The program's processes: Wine's loader runs it in one of its own."""
        found = []
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open(f"/proc/{pid}/cmdline", "rb") as f:
                    if self.exe.encode() in f.read():
                        found.append(int(pid))
            except OSError:
                pass
        return found

    def xdotool(self, *arguments):
        return xdotool(*arguments)

    def click(self, x, y):
        xdotool("mousemove", "--window", self.window, str(x), str(y), "click", "1")

    def close(self):
        subprocess.run(["wmctrl", "-c", self.caption], timeout=30)
        try:
            self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
