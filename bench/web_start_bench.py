"""The page's start against the yardstick page's (bench/yardstick.html: the
browser decodes the same pictures and draws them with drawImage), each load
in a fresh headless Chromium, served gzipped from 127.0.0.1 as a real host
would, the two pages alternating. For each load: when the scene is first
drawn (the end of the first task that drew on the scene's canvas), the main
thread's blocking time (every long task's time past its first 50 ms, up to
a second after that draw), and where the start's time went: files fetched,
WebAssembly compiled, the program ready to run (its runtime initialized),
decoding, starting, composing and drawing on the main thread.
Writes its rows into the "## The page's start against the plainest page"
section of bench/results.md.

With --lighthouse, also Lighthouse's scores and metrics for the page on the
same host, with its phone and desktop presets.

With --same-work, the yardstick does the page's start-up work too: it reads
every picture the page opens and decodes it with its own script on the
page's thread (bench/yardstick.html?decode); the rows go into the "## The
page's start against the plainest page doing the same work" section.

Usage: web_start_bench.py SITE_DIR [--runs N] [--lighthouse] [--same-work] [--output FILE]"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "tests"))
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402
from web_browser import chromium, serve  # noqa: E402

SECTION = "## The page's start against the plainest page"
SAME_WORK_SECTION = "## The page's start against the plainest page doing the same work"

# Runs in each page before its own scripts. Notes every long task, the
# canvas calls that draw on the scene until its first draw ends, the
# WebAssembly compiles and the browser's picture decodes (wall time, start
# and end); the page's own phases are its performance measures.
START_PROBE = """
(() => {
  const probe = window.startProbe = {longTasks: [], draws: [], firstDraw: 0, compiles: [], decodes: []};
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) probe.longTasks.push([e.startTime, e.duration]);
  }).observe({type: 'longtask', buffered: true});
  const timed = (owner, name, record) => {
    const original = owner[name];
    owner[name] = function (...args) {
      const start = performance.now();
      const result = original.apply(this, args);
      record(this, start, result);
      return result;
    };
  };
  // When the animation frame callback that draws first began: what it does
  // before its first canvas call is composing.
  const frame = window.requestAnimationFrame;
  window.requestAnimationFrame = (callback) => frame((time) => {
    probe.frameStart = performance.now();
    return callback(time);
  });
  const canvas = CanvasRenderingContext2D.prototype;
  for (const name of ['putImageData', 'drawImage']) {
    timed(canvas, name, (context, start) => {
      if (context.canvas.id !== 'scene' || probe.firstDraw) return;
      if (!probe.draws.length && probe.frameStart) probe.composing = start - probe.frameStart;
      probe.draws.push([start, performance.now()]);
      // Every draw of the task that drew first ends before its microtasks.
      if (probe.draws.length === 1) queueMicrotask(() => { probe.firstDraw = probe.draws.at(-1)[1]; });
    });
  }
  for (const name of ['compile', 'compileStreaming', 'instantiate', 'instantiateStreaming']) {
    timed(WebAssembly, name, (_, start, result) => result.then(
      () => probe.compiles.push([name, start, performance.now()]), () => {}));
  }
  timed(window, 'createImageBitmap', (_, start, result) => result.then(
    () => probe.decodes.push([start, performance.now()]), () => {}));
})();
"""

COLLECT = """
const probe = window.startProbe;
const files = performance.getEntriesByType('resource')
  .filter((e) => /[.](bmp|wasm|js)$/.test(new URL(e.name).pathname) && e.responseEnd <= probe.firstDraw);
const measures = {};
for (const m of performance.getEntriesByType('measure')) {
  if (m.startTime <= probe.firstDraw) measures[m.name] = (measures[m.name] || 0) + m.duration;
}
const ready = performance.getEntriesByName('program ready', 'mark')[0];
return {probe, fetched: Math.max(0, ...files.map((e) => e.responseEnd)), measures,
        ready: ready ? ready.startTime : null};
"""


def one_load(url, cpu_slowdown=1):
    with chromium(record_paints=False) as driver:
        if cpu_slowdown > 1:
            driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": cpu_slowdown})
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": START_PROBE})
        driver.get(url)
        WebDriverWait(driver, 20, poll_frequency=0.05).until(
            lambda d: d.execute_script("return window.startProbe.firstDraw"))
        time.sleep(1)
        found = driver.execute_script(COLLECT)
    probe, measures = found["probe"], found["measures"]
    first = probe["firstDraw"]
    tasks = [(start, length) for start, length in probe["longTasks"] if start <= first + 1000]
    drawing = sum(end - start for start, end in probe["draws"])
    compiled = max((end for _, _, end in probe["compiles"]), default=None)
    decodes = probe["decodes"]
    decoded = [end for _, end in decodes if end <= first]
    return {
        "first draw": first,
        "blocking": sum(max(0, length - 50) for _, length in tasks),
        "longest task": max((length for _, length in tasks), default=0),
        "fetched": found["fetched"],
        "compiled": compiled,
        "ready": found["ready"],
        "decoded": max(decoded) if decoded else None,
        # The page measures its own decoding and composing, as does the
        # same-work yardstick its decoding; the plain yardstick's decoding is
        # the browser's, off the main thread (its wall time).
        "decoding": measures.get("decoding",
                                 max(e for _, e in decodes) - min(s for s, _ in decodes) if decodes else None),
        "starting": measures.get("starting"),
        "composing": (measures.get("composing") or 0) + (probe.get("composing") or 0),
        "drawing": drawing,
    }


ROWS = [
    ("first draw", "first draw of the scene after navigation (ms)"),
    ("blocking", "main thread blocked: long tasks' time past 50 ms, to 1 s after the first draw (ms)"),
    ("longest task", "longest task (ms)"),
    ("fetched", "phase: last picture, script or WebAssembly received (ms after navigation)"),
    ("compiled", "phase: WebAssembly compiled and instantiated (ms after navigation)"),
    ("decoded", "phase: the browser's decoding of the first scene's pictures done (ms after navigation)"),
    ("ready", "phase: the program ready to run, its pictures then decoded and the scene started (ms after navigation; the page's after its first draw)"),
    ("decoding", "phase: decoding the pictures before the first draw (ms: the program's or a script's on the main thread, the browser's off it as wall time)"),
    ("starting", "phase: starting the program, its sprites taking their pictures (ms of the main thread)"),
    ("composing", "phase: composing the scene (ms of the main thread)"),
    ("drawing", "phase: drawing, the canvas calls of the first draw (ms)"),
]


LIGHTHOUSE = HERE.parent / "node_modules" / "lighthouse" / "cli" / "index.js"
CATEGORIES = ["performance", "accessibility", "best-practices", "seo"]


def lighthouse(url, preset):
    """Lighthouse's scores (0-100) for each category, and its performance
    metrics, with its own phone preset (simulated slow 4G and a 4x slower
    CPU) or `desktop`."""
    with tempfile.TemporaryDirectory() as folder:
        report = Path(folder) / "report.json"
        command = ["node", str(LIGHTHOUSE), url, "--quiet", "--output=json", f"--output-path={report}",
                   f"--only-categories={','.join(CATEGORIES)}",
                   "--chrome-flags=--headless=new --no-sandbox --disable-gpu"]
        if preset == "desktop":
            command.append("--preset=desktop")
        subprocess.run(command, check=True, env=dict(os.environ, CHROME_PATH="/usr/bin/chromium"),
                       stdout=subprocess.DEVNULL)
        found = json.loads(report.read_text())
    scores = {name: round(found["categories"][name]["score"] * 100) for name in CATEGORIES}
    audits = found["audits"]
    metrics = {name: audits[name]["displayValue"] for name in
               ["first-contentful-paint", "largest-contentful-paint", "total-blocking-time",
                "cumulative-layout-shift", "speed-index"]}
    return scores, metrics


def lighthouse_rows(url):
    rows = ["| Lighthouse 12.2.3 | performance | accessibility | best practices | SEO "
            "| first contentful paint | largest contentful paint | total blocking time | layout shift "
            "| speed index |", "|---|---|---|---|---|---|---|---|---|---|"]
    for preset in ["mobile", "desktop"]:
        scores, metrics = lighthouse(url, preset)
        rows.append(f"| {preset} | " + " | ".join(str(scores[name]) for name in CATEGORIES) + " | "
                    + " | ".join(metrics.values()) + " |")
    return rows


def median(values):
    values = [v for v in values if v is not None]
    return f"{statistics.median(values):.0f}" if values else "—"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--output")
    parser.add_argument("--lighthouse", action="store_true",
                        help="also audit the page with Lighthouse (npm's lighthouse, package.json)")
    parser.add_argument("--same-work", action="store_true",
                        help="a yardstick that decodes the pictures itself on the page's thread")
    parser.add_argument("--cpu-slowdown", type=float, default=1,
                        help="the page's CPU slowed this many times (Chromium's throttling, as "
                             "Lighthouse's phone preset slows it 4 times), for a slower machine")
    args = parser.parse_args()
    site = Path(args.site).resolve()
    load_before = os.getloadavg()[0]
    page, yardstick = [], []
    audits = []
    with tempfile.TemporaryDirectory() as folder, serve(site, gzipped=True) as page_url:
        yard = Path(folder)
        shutil.copy(HERE / "yardstick.html", yard / "index.html")
        for picture in site.glob("*.bmp"):
            shutil.copy(picture, yard)
        with serve(yard, gzipped=True) as yardstick_url:
            if args.same_work:
                yardstick_url += "?decode"
            for run in range(args.runs):
                # Alternating, each first in every other run.
                order = [(page, page_url), (yardstick, yardstick_url)]
                for loads, url in order if run % 2 == 0 else reversed(order):
                    loads.append(one_load(url, args.cpu_slowdown))
        if args.lighthouse:
            audits = lighthouse_rows(page_url)
    first = [p["first draw"] / y["first draw"] for p, y in zip(page, yardstick)]
    blocking = statistics.median(p["blocking"] for p in page)
    ratio = statistics.median(first)
    rows = [f"| what (median of {args.runs} fresh loads each) | page | yardstick | target | met |",
            "|---|---|---|---|---|"]
    for key, what in ROWS:
        target, met = "—", "—"
        if key == "first draw":
            target = "≤ 1.10× the yardstick's"
            met = f"{'yes' if ratio <= 1.10 else 'NO'}: {ratio:.2f}× (each run: " + \
                ", ".join(f"{r:.2f}×" for r in first) + ")"
        elif key == "blocking":
            target, met = "≤ 50 ms", "yes" if blocking <= 50 else "NO"
        rows.append(f"| {what} | {median(p[key] for p in page)} | {median(y[key] for y in yardstick)} "
                    f"| {target} | {met} |")
    if audits:
        rows += ["", "Lighthouse against the same host, its own presets (the phone's throttling "
                 "simulated): performance ≥ 95 and the others 100 wanted.", ""] + audits
    text = "\n".join(rows)
    print(text)
    if args.output:
        path = Path(args.output)
        old = path.read_text()
        section = SAME_WORK_SECTION if args.same_work else SECTION
        how, yardstick_page = (" --same-work", "yardstick.html?decode") if args.same_work else ("", "yardstick.html")
        note = (f"Measured with bench/web_start_bench.py{how} on {time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime())}: "
                f"the page and bench/{yardstick_page}, each load in a fresh headless Chromium, served gzipped "
                "from 127.0.0.1, the two alternating; the first draw ratio is the median of each run's pair. "
                f"Load average {load_before:.1f} before the run, {os.getloadavg()[0]:.1f} after it "
                f"({os.cpu_count()} cores, shared with other builds).")
        block = f"{section}\n\n{note}\n\n{text}\n"
        if f"{section}\n" in old:
            head, rest = old.split(f"{section}\n", 1)
            tail = rest[rest.find("\n## "):] if "\n## " in rest else ""
            path.write_text(f"{head}{block}{tail}")
        else:
            head, sep, tail = old.partition("## In the browser")
            path.write_text(f"{head}{block}\n{sep}{tail}")


if __name__ == "__main__":
    main()
