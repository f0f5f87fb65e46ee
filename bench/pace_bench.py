"""The walk's pace on each front-end: steps counted over 10 s at the speed
field's 16, 100, 250 and 400 steps a second, against the design's count of one
step every Round(1000 / n) ms over the same time.

- The desktop: bench/timing_bench drives the real windows and timers (Qt's)
  with the cat walking at each speed, on its own Xvfb, and counts the walk's
  ticks.
- The page: headless Chromium, the speed typed into the field after "ПЕСНЯ";
  a sampler in the page reads, once a frame, where the walking cat was last
  drawn and adds the steps since the frame before along the track (25 places
  from the second lap on: 180 to 660 in steps of 20, then the jump back).
- The Windows program (with --windows, a Windows build): under Wine on its
  own Xvfb with openbox, with the tests' marker pictures, the speed typed in
  after "ПЕСНЯ" as a user does; a sampler reads one row of the screen across
  the track every 2 ms or so, where the walking cat's marker says its left
  edge, and adds the steps as the page's sampler does.

Usage: pace_bench.py --build BUILD_DIR --site SITE_DIR [--windows WINDOWS_BUILD_DIR]
                     [--seconds S] [--output FILE]"""
import argparse
import ctypes
import ctypes.util
import re
import subprocess
import sys
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "tests"))
sys.path.insert(0, str(HERE))

SPEEDS = [16, 100, 250, 400]
SECTION = "## The walk's pace"
TRACK_LEFT, TRACK_STEP, TRACK_PLACES, CAT_TOP = 180, 20, 25, 408

SAMPLER = """
window.pace = {steps: 0, last: null, first: null, end: null, on: true};
function sample() {
  const pace = window.pace, paints = window.catPlaces;
  for (let i = paints.length - 1; i >= 0; --i) {
    const p = paints[i];
    if ((p.x - %(left)d) %% %(step)d === 0) {
      const place = (p.x - %(left)d) / %(step)d;
      if (pace.last === null) {
        pace.first = p.t;
      } else if (place !== pace.last) {
        pace.steps += ((place - pace.last) %% %(places)d + %(places)d) %% %(places)d;
        pace.end = p.t;
      }
      pace.last = place;
    }
    break;
  }
  paints.length = 0;
  if (pace.on) requestAnimationFrame(sample);
}
requestAnimationFrame(sample);
""" % {"top": CAT_TOP, "left": TRACK_LEFT, "step": TRACK_STEP, "places": TRACK_PLACES}


def design_interval(speed):
    return round(1000 / speed)


def desktop_pace(build, speed, seconds):
    """(steps, design's count) of the desktop program."""
    output = subprocess.run(
        [str(HERE.parent / "tests" / "with_x11"), str(build / "bench" / "timing_bench"), "ticks",
         str(seconds), str(speed)],
        cwd=build / "pictures", capture_output=True, text=True, check=True).stdout
    found = re.search(r"timer Timer1 interval_ms (\d+) ticks (\d+) lost (\d+)", output)
    ticks, lost = int(found.group(2)), int(found.group(3))
    return ticks, ticks + lost


def page_pace(site, speed, seconds):
    """(steps, design's count) of the page in Chromium."""
    from selenium.webdriver.common.keys import Keys
    from selenium.webdriver.support.ui import WebDriverWait
    from web_browser import FIRST_SCENE_SHOWN, chromium, serve
    with serve(site) as url, chromium() as driver:
        driver.get(url)
        WebDriverWait(driver, 20).until(lambda d: d.execute_script(FIRST_SCENE_SHOWN))
        driver.find_element("id", "Button1").click()
        edit = driver.find_element("id", "SpinEdit1Edit")
        edit.send_keys(Keys.CONTROL, "a")
        edit.send_keys(str(speed))
        time.sleep(3)  # past the first lap, which keeps the start's offset
        driver.execute_script(SAMPLER)
        time.sleep(seconds)
        steps, first, end = driver.execute_script(
            "window.pace.on = false; return [window.pace.steps, window.pace.first, window.pace.end]")
    return steps, round((end - first) / design_interval(speed))


class ScreenRow:
    """Rows of the X server's screen, each read into the same image: one
    round trip and no allocation per read."""

    class Image(ctypes.Structure):
        _fields_ = [(name, ctypes.c_int) for name in ("width", "height", "xoffset", "format")] + [
            ("data", ctypes.c_void_p)] + [(name, ctypes.c_int) for name in (
                "byte_order", "bitmap_unit", "bitmap_bit_order", "bitmap_pad", "depth",
                "bytes_per_line", "bits_per_pixel")]

    ALL_PLANES, Z_PIXMAP = ctypes.c_ulong(-1).value, 2

    def __init__(self, width):
        x11 = self.x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        area = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x11.XGetImage.restype = ctypes.POINTER(self.Image)
        x11.XGetImage.argtypes = area
        x11.XGetSubImage.restype = ctypes.POINTER(self.Image)
        x11.XGetSubImage.argtypes = area + [ctypes.POINTER(self.Image), ctypes.c_int, ctypes.c_int]
        self.display = x11.XOpenDisplay(None)
        self.root = x11.XDefaultRootWindow(self.display)
        self.width = width
        self.image = x11.XGetImage(self.display, self.root, 0, 0, width, 1, self.ALL_PLANES,
                                   self.Z_PIXMAP)
        if self.image.contents.bits_per_pixel != 32:
            raise RuntimeError("the screen is not of 32 bits a pixel")

    def read(self, y):
        """The row's pixels, four bytes each: blue, green, red and one unused."""
        self.x11.XGetSubImage(self.display, self.root, 0, y, self.width, 1, self.ALL_PLANES,
                              self.Z_PIXMAP, self.image, 0, 0)
        return ctypes.string_at(self.image.contents.data, 4 * self.width)

    @staticmethod
    def marker(row, red):
        """Where a marker picture of that red shows in the row: the screen's
        column of its left edge and the picture's row; None if it does not."""
        x = row[2::4].find(bytes([red]))
        return None if x < 0 else (x - row[4 * x + 1], row[4 * x])


def wine_paces(windows_build, seconds):
    """{speed: (steps, design's count)} of the Windows program under Wine, run
    on the X server with_x11 started."""
    from measure import set_walk
    from under_wine import MAIN_CAPTION, WineProgram, WinePrefix, windows_test
    sitting_red = windows_test.MARKERS["kis.bmp"][0]
    walking_reds = [windows_test.MARKERS[name][0] for name in ("kis1.bmp", "kis2.bmp")]
    paces = {}
    with WinePrefix(str(windows_build)) as prefix:
        for speed in SPEEDS:
            program = WineProgram(prefix, "lukomorye.exe", [], prefix.markers(), MAIN_CAPTION)
            try:
                screen = ScreenRow(int(program.xdotool("getdisplaygeometry").split()[0]))
                time.sleep(1)
                # The window's origin on the screen, from the sitting cat at (430, 408).
                origin = None
                for y in range(screen.width):
                    found = screen.marker(screen.read(y), sitting_red)
                    if found:
                        origin = (found[0] - 430, y - found[1] - CAT_TOP)
                        break
                set_walk(program, speed)
                time.sleep(3)  # past the first lap, which keeps the start's offset
                interval = design_interval(speed) / 1000
                row_y, depth = origin[1] + CAT_TOP + 48, 48
                steps, last, first, end, stalls = 0, None, None, None, 0
                stop = time.monotonic() + seconds
                before = time.monotonic()
                while True:
                    now = time.monotonic()
                    if now >= stop:
                        break
                    # A pause this long may have hidden a whole lap.
                    stalls += now - before > 0.8 * TRACK_PLACES * interval
                    before = now
                    row = screen.read(row_y)
                    for red in walking_reds:
                        found = screen.marker(row, red)
                        if found and found[1] == depth:
                            left = found[0] - origin[0] - TRACK_LEFT
                            if left % TRACK_STEP == 0:
                                place = left // TRACK_STEP
                                if last is None:
                                    first = now
                                elif place != last:
                                    steps += (place - last) % TRACK_PLACES
                                    end = now
                                last = place
                            break
                    time.sleep(0.002)
                paces[speed] = (steps, round((end - first) / interval), stalls)
            finally:
                program.close()
    return paces


def windows_pace(windows_build, seconds):
    """[(steps, design's count)] at SPEEDS of the Windows program, under Wine
    on an X server of its own."""
    output = subprocess.run(
        [str(HERE.parent / "tests" / "with_x11"), sys.executable, __file__, "--wine-paces",
         str(windows_build), "--seconds", str(seconds)],
        capture_output=True, text=True, check=True).stdout
    paces = {}
    for line in output.splitlines():
        words = line.split()
        if words[:1] == ["pace"]:
            speed, steps, design, stalls = map(int, words[1:])
            if stalls:
                print(f"Windows at {speed}: the sampler paused {stalls} times long enough to "
                      "miss a lap", flush=True)
            paces[speed] = (steps, design)
    return [paces[speed] for speed in SPEEDS]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", type=Path)
    parser.add_argument("--site", type=Path)
    parser.add_argument("--windows", type=Path, help="a Windows build: lukomorye.exe")
    parser.add_argument("--wine-paces", type=Path, help=argparse.SUPPRESS)
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--output")
    args = parser.parse_args()
    if args.wine_paces:
        for speed, counts in wine_paces(args.wine_paces.resolve(), args.seconds).items():
            print("pace", speed, *counts, flush=True)
        return
    if not args.build or not args.site:
        parser.error("--build and --site are needed")

    def each_speed(measure, where):
        return lambda: [measure(where.resolve(), speed, args.seconds) for speed in SPEEDS]

    front_ends = [("desktop (Qt)", each_speed(desktop_pace, args.build)),
                  ("page (Chromium)", each_speed(page_pace, args.site))]
    if args.windows:
        front_ends.append(("Windows (Wine 8)",
                           lambda: windows_pace(args.windows.resolve(), args.seconds)))
    rows = []
    for name, measure in front_ends:
        cells = []
        for speed, (steps, design) in zip(SPEEDS, measure()):
            cells.append(f"{steps} / {design} ({steps / design:.3f})")
            print(name, speed, steps, design, flush=True)
        met = all(abs(float(c.split("(")[1].rstrip(")")) - 1) <= 0.02 for c in cells)
        rows.append(f"| {name} | " + " | ".join(cells) + f" | {'yes' if met else 'NO'} |")
    with open("/proc/loadavg") as load:
        loads = " ".join(load.read().split()[:3])
    table = "\n".join([
        "| front-end | " + " | ".join(f"{s} steps/s ({design_interval(s)} ms)" for s in SPEEDS)
        + " | within 2 % |",
        "|---|" + "---|" * len(SPEEDS) + "---|",
        *rows])
    print(table)
    if args.output:
        from measure import write_section
        write_section(args.output, SECTION,
                      f"Measured with bench/pace_bench.py on "
                      f"{time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime())} (load {loads}): "
                      f"steps counted over {args.seconds:g} s against the design's count over "
                      "the same time, one step every Round(1000 / n) ms.\n\n" + table + "\n")

if __name__ == "__main__":
    main()
