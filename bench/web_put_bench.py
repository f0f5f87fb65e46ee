"""The page's puts of pixels with the cat walking at the speed field's 400:
puts a second, the time they take, their size and the gaps between animation
frames, in WebKitGTK's MiniBrowser (needs an X display: run it under
tests/with_x11) or headless Chromium, each run in a fresh browser. A wrapper
times each putImageData on the scene's canvas. Prints one line a run.

Usage: web_put_bench.py webkit|chromium SITE_DIR [--runs N] [--seconds S]"""
import argparse
import json
import statistics
import sys
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "tests"))
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402
from web_browser import SCENE_DRAWN, chromium, serve, webkit  # noqa: E402

TIMER = """
window.puts = [];
window.frames = [];
const put = CanvasRenderingContext2D.prototype.putImageData;
CanvasRenderingContext2D.prototype.putImageData = function (image, dx, dy, x, y, w, h) {
  const start = performance.now();
  put.apply(this, arguments);
  if (this.canvas.id === 'scene') window.puts.push([performance.now() - start, w * h]);
};
function frame(t) { window.frames.push(t); requestAnimationFrame(frame); }
requestAnimationFrame(frame);
"""


def one_run(driver, url, seconds):
    driver.get(url)
    WebDriverWait(driver, 20).until(lambda d: d.execute_script(SCENE_DRAWN))
    driver.execute_script(TIMER)
    driver.find_element(By.ID, "Button1").click()
    field = driver.find_element(By.ID, "SpinEdit1Edit")
    driver.execute_script("arguments[0].focus(); arguments[0].select()", field)
    field.send_keys("400")
    time.sleep(3)
    start = driver.execute_script(
        "window.puts.length = 0; window.frames.length = 0; return performance.now()")
    time.sleep(seconds)
    puts, frames, end = driver.execute_script(
        "return [window.puts, window.frames, performance.now()]")
    span = (end - start) / 1000
    gaps = [b - a for a, b in zip(frames, frames[1:])] or [0]
    return {"puts a second": round(len(puts) / span, 1),
            "ms in putImageData a second": round(sum(p[0] for p in puts) / span, 1),
            "ms a put": round(statistics.mean(p[0] for p in puts), 3) if puts else 0,
            "pixels a put": int(statistics.mean(p[1] for p in puts)) if puts else 0,
            "frame gap median ms": round(statistics.median(gaps), 1),
            "frame gap longest ms": round(max(gaps), 1)}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("engine", choices=["webkit", "chromium"])
    parser.add_argument("site")
    parser.add_argument("--runs", type=int, default=2)
    parser.add_argument("--seconds", type=float, default=4)
    args = parser.parse_args()
    with serve(Path(args.site)) as url:
        for _ in range(args.runs):
            with webkit() if args.engine == "webkit" else chromium(record_paints=False) as driver:
                print(args.engine, json.dumps(one_run(driver, url, args.seconds), ensure_ascii=False),
                      flush=True)


if __name__ == "__main__":
    main()
