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

Usage: pace_bench.py --build BUILD_DIR --site SITE_DIR [--seconds S] [--output FILE]"""
import argparse
import re
import subprocess
import sys
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "tests"))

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
    from web_browser import chromium, serve
    with serve(site) as url, chromium() as driver:
        driver.get(url)
        WebDriverWait(driver, 20).until(lambda d: d.execute_script("return !!window.firstScenePaint"))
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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", type=Path, required=True)
    parser.add_argument("--site", type=Path, required=True)
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--output")
    args = parser.parse_args()
    args.build, args.site = args.build.resolve(), args.site.resolve()
    rows = []
    for name, measure, where in [("desktop (Qt)", desktop_pace, args.build),
                                 ("page (Chromium)", page_pace, args.site)]:
        cells = []
        for speed in SPEEDS:
            steps, design = measure(where, speed, args.seconds)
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
        path = Path(args.output)
        old = path.read_text() if path.exists() else ""
        block = (f"{SECTION}\n\nMeasured with bench/pace_bench.py on "
                 f"{time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime())} (load {loads}): steps "
                 f"counted over {args.seconds:g} s against the design's count over the same time, "
                 "one step every Round(1000 / n) ms.\n\n" + table + "\n")
        head, _, rest = old.partition(SECTION)
        tail = rest[rest.find("\n## ") + 1:] if "\n## " in rest else ""
        path.write_text(f"{head.rstrip()}\n\n{block}" + (f"\n{tail}" if tail else ""))


if __name__ == "__main__":
    main()
