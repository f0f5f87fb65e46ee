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

# Runs in every page before its own scripts: notes each put of pixels into the
# scene's canvas (time and area) and keeps the canvas as the first put left it;
# notes every error the page meets (uncaught, rejected, or written to the
# console).
PAINT_RECORDER = """
window.scenePaints = [];
window.pageErrors = [];
window.addEventListener('error', (e) => window.pageErrors.push(String(e.message)));
window.addEventListener('unhandledrejection', (e) => window.pageErrors.push(String(e.reason)));
const consoleError = console.error;
console.error = function (...args) {
  window.pageErrors.push(args.join(' '));
  consoleError.apply(this, args);
};
const put = CanvasRenderingContext2D.prototype.putImageData;
CanvasRenderingContext2D.prototype.putImageData = function (image, dx, dy, x, y, w, h) {
  put.apply(this, arguments);
  if (this.canvas.id !== 'scene') return;
  window.scenePaints.push({t: performance.now(), x: x, y: y, w: w, h: h});
  if (!window.firstScenePaint) window.firstScenePaint = this.canvas.toDataURL('image/png');
};
"""
# True once the scene's first picture is on its canvas.
SCENE_DRAWN = ("return document.getElementById('scene').getContext('2d')"
               ".getImageData(500, 100, 1, 1).data[3] > 0")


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
