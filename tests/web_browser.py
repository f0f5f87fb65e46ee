"""A local web server and Debian's headless Chromium, for the page's tests and
benchmarks: everything on 127.0.0.1, a fresh browser profile each time."""
import contextlib
import shutil
import subprocess
import tempfile
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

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
