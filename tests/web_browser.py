"""A local web server and the browsers, for the page's tests and benchmarks:
Debian's headless Chromium, Firefox ESR and WebKitGTK's MiniBrowser (on an X
display), everything on 127.0.0.1, a fresh browser profile each time."""
import contextlib
import json
import shutil
import subprocess
import tempfile
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

HERE = Path(__file__).resolve().parent
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"

CHROMIUM_OPTIONS = [
    "--headless=new", "--no-sandbox", "--disable-gpu", "--force-device-scale-factor=1",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--no-first-run",
]

# Runs in every page before its own scripts: notes each put or draw of pixels
# into the scene's canvas (time, area, and whether the program's scripts had
# run) and keeps the canvas as the first task that drew on it left it;
# notes where a put shows a walking cat's frame on its track, whole (time and
# left), the frames read from the page's own pictures once the scene is first
# put; notes every error the page meets (uncaught, rejected, or written to the
# console).
PAINT_RECORDER = """
window.scenePaints = [];
window.catPlaces = [];
const catTop = 408, catSize = 97;
let catFrames = [];
function readFrame(bytes) {
  const view = new DataView(bytes);
  const start = view.getUint32(10, true), width = view.getInt32(18, true);
  const rows = view.getInt32(22, true), stride = Math.ceil(width * 3 / 4) * 4;
  const frame = new Uint8Array(catSize * catSize * 3);
  for (let y = 0; y < catSize; ++y) {
    const row = start + (rows > 0 ? rows - 1 - y : y) * stride;
    for (let x = 0; x < catSize; ++x) {
      for (let c = 0; c < 3; ++c) frame[(y * catSize + x) * 3 + c] = view.getUint8(row + x * 3 + 2 - c);
    }
  }
  return frame;
}
function loadCatFrames() {
  for (const name of ['kis1.bmp', 'kis2.bmp', 'kis3.bmp', 'kis4.bmp']) {
    fetch(name).then((r) => r.ok ? r.arrayBuffer() : null)
        .then((bytes) => { if (bytes) catFrames.push(readFrame(bytes)); }).catch(() => {});
  }
}
function shows(data, width, left, frame) {
  for (let y = 0; y < catSize; ++y) {
    let at = ((catTop + y) * width + left) * 4;
    for (let x = 0; x < catSize; ++x, at += 4) {
      const i = (y * catSize + x) * 3;
      if (data[at] !== frame[i] || data[at + 1] !== frame[i + 1] || data[at + 2] !== frame[i + 2]) {
        return false;
      }
    }
  }
  return true;
}
function noteCat(image, x, y, w, h) {
  if (y > catTop || y + h < catTop + catSize) return;
  for (let left = x; left + catSize <= x + w; ++left) {
    if (catFrames.some((frame) => shows(image.data, image.width, left, frame))) {
      window.catPlaces.push({t: performance.now(), x: left});
      return;
    }
  }
}
window.pageErrors = [];
window.addEventListener('error', (e) => window.pageErrors.push(String(e.message)));
window.addEventListener('unhandledrejection', (e) => window.pageErrors.push(String(e.reason)));
const consoleError = console.error;
console.error = function (...args) {
  window.pageErrors.push(args.join(' '));
  consoleError.apply(this, args);
};
let firstPaintTaken = false;
function notePaint(canvas, paint) {
  window.scenePaints.push(Object.assign({t: performance.now()}, paint));
  if (firstPaintTaken) return;
  firstPaintTaken = true;
  // After every paint of this task: a frame shows them together.
  queueMicrotask(() => {
    window.firstScenePaint = canvas.toDataURL('image/png');
    loadCatFrames();
  });
}
// Each paint's rectangle on the canvas, and whether it came before the
// program's scripts ran (the page's head draws the first scene so).
const beforeProgram = () => !('Module' in window);
const put = CanvasRenderingContext2D.prototype.putImageData;
CanvasRenderingContext2D.prototype.putImageData = function (image, dx, dy, x = 0, y = 0,
                                                            w = image.width, h = image.height) {
  put.apply(this, arguments);
  if (this.canvas.id !== 'scene') return;
  notePaint(this.canvas, {x: dx + x, y: dy + y, w: w, h: h, beforeProgram: beforeProgram()});
  // The program puts from an image of the whole scene.
  if (dx === 0 && dy === 0) noteCat(image, x, y, w, h);
};
const drawImage = CanvasRenderingContext2D.prototype.drawImage;
CanvasRenderingContext2D.prototype.drawImage = function (image, ...place) {
  drawImage.apply(this, arguments);
  if (this.canvas.id !== 'scene') return;
  const [x, y, w, h] = place.length === 8 ? place.slice(4) : place;
  notePaint(this.canvas, {x: x, y: y, w: w, h: h, beforeProgram: beforeProgram()});
};
"""
# True once the program runs the scene: its field takes text once the program
# reads it, and the scene is drawn.
PROGRAM_RUNS = "!document.getElementById('SpinEdit1Edit').readOnly"
SCENE_DRAWN = ("return document.getElementById('scene').getContext('2d')"
               f".getImageData(500, 100, 1, 1).data[3] > 0 && {PROGRAM_RUNS}")
# The same, in a page with PAINT_RECORDER.
FIRST_SCENE_SHOWN = f"return !!window.firstScenePaint && {PROGRAM_RUNS}"


@contextlib.contextmanager
def serve(directory, gzipped=False):
    """python3's http.server on 127.0.0.1 at a free port, or with `gzipped`
    one that compresses as a real host does; yields its address."""
    command = (["/usr/bin/python3", str(Path(__file__).with_name("gzip_server.py")), str(directory)]
               if gzipped else ["/usr/bin/python3", "-m", "http.server", "0", "--bind", "127.0.0.1",
                                "--directory", str(directory)])
    server = subprocess.Popen(
        command,
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        # "Serving HTTP on 127.0.0.1 port 41234 (http://127.0.0.1:41234/) ..."
        port = server.stdout.readline().split(" port ")[1].split()[0]
        yield f"http://127.0.0.1:{port}/"
    finally:
        server.terminate()
        server.wait()
        server.stdout.close()


@contextlib.contextmanager
def chromium(width=1100, height=900, record_paints=True):
    """Headless Chromium through chromedriver, recording the scene's paints
    unless told not to (a benchmark leaves the page's calls unwrapped)."""
    profile = tempfile.mkdtemp(prefix="lukomorye-chromium-")
    options = webdriver.ChromeOptions()
    for option in CHROMIUM_OPTIONS + [f"--window-size={width},{height}",
                                      f"--user-data-dir={profile}"]:
        options.add_argument(option)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        if record_paints:
            driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                   {"source": PAINT_RECORDER})
        yield driver
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


@contextlib.contextmanager
def webkit(width=1100, height=900):
    """WebKitGTK's MiniBrowser through WebKitWebDriver; needs an X display."""
    options = webdriver.WebKitGTKOptions()
    options.binary_location = MINIBROWSER
    options.add_argument("--automation")
    driver = webdriver.WebKitGTK(executable_path="/usr/bin/WebKitWebDriver", options=options)
    try:
        driver.set_window_size(width, height)
        yield driver
    finally:
        driver.quit()


class Firefox:
    """Firefox ESR through web_firefox.mjs (puppeteer-core over WebDriver
    BiDi), with the part of Selenium's driver the tests use: get,
    execute_script and execute_async_script; and puppeteer's keyboard and
    mouse as `command`s."""

    def __init__(self, process):
        self.process = process

    def command(self, do, **arguments):
        self.process.stdin.write(json.dumps({"do": do, **arguments}) + "\n")
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            raise RuntimeError("Firefox's driver ended")
        answer = json.loads(line)
        if "error" in answer:
            raise RuntimeError(f"Firefox: {do}: {answer['error']}")
        return answer["value"]

    def get(self, url):
        self.command("get", url=url)

    def execute_script(self, body, *args):
        return self.command("script", body=body, args=list(args))

    def execute_async_script(self, body, *args):
        return self.command("asyncScript", body=body, args=list(args))

    def set_script_timeout(self, seconds):
        """puppeteer's own timeout, three minutes, bounds every command."""

    def save_screenshot(self, path):
        self.command("screenshot", path=str(path))


@contextlib.contextmanager
def firefox(width=1100, height=900, record_paints=True):
    """Headless Firefox ESR with a home of its own, recording the scene's
    paints unless told not to."""
    with tempfile.TemporaryDirectory(prefix="lukomorye-firefox-") as home:
        process = subprocess.Popen(
            ["node", str(HERE / "web_firefox.mjs"), home, str(width), str(height)],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        try:
            driver = Firefox(process)
            if record_paints:
                driver.command("beforeLoad", source=PAINT_RECORDER)
            yield driver
        finally:
            process.stdin.close()
            try:
                process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                # puppeteer ends its Firefox on SIGTERM.
                process.terminate()
                process.wait()
            process.stdout.close()
