"""The web page installable and offline, in Debian's headless Chromium: no
installability error, what a visit fetches at most 250 KB gzipped, the scene
drawn again from a reload with the server stopped, and a new build's files
replacing the old ones that the page's worker kept.

Usage: web_offline_test.py SITE_DIR [TEST...]"""
import gzip
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path
from urllib.parse import urlparse

from selenium.common.exceptions import TimeoutException
from selenium.webdriver.support.ui import WebDriverWait

from web_browser import FIRST_SCENE_SHOWN, chromium, serve

SITE = Path(sys.argv[1]).resolve() if __name__ == "__main__" else None
WEB_SOURCE = Path(__file__).resolve().parent.parent / "src" / "web"
GZIPPED_LIMIT = 250 * 1024


def wait_for_scene(driver):
    WebDriverWait(driver, 10).until(lambda d: d.execute_script(FIRST_SCENE_SHOWN))


def wait_for_worker(driver):
    WebDriverWait(driver, 10).until(
        lambda d: d.execute_script("return !!navigator.serviceWorker.controller"))


def rebuild_worker(site):
    """What the build does after any file of the site changed: the worker
    written again from its template, with the same files."""
    files = re.search(r"const kFiles = \[(.*)\];", (site / "sw.js").read_text()).group(1)
    names = ";".join(name.strip(" '") for name in files.split(","))
    subprocess.run(["cmake", f"-DSITE_DIR={site}", f"-DTEMPLATE={WEB_SOURCE / 'sw.js'}",
                    f"-DFILES={names}", "-P", str(WEB_SOURCE / "service_worker.cmake")], check=True)


class OfflineTest(unittest.TestCase):
    def test_installable_small_and_drawn_with_no_server(self):
        with chromium() as driver:
            with serve(SITE) as url:
                driver.get(url)
                wait_for_scene(driver)
                wait_for_worker(driver)
                errors = driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})["installabilityErrors"]
                self.assertEqual(errors, [])
                manifest = driver.execute_cdp_cmd("Page.getAppManifest", {})
                self.assertEqual(manifest["errors"], [])
                fetched = driver.execute_script(
                    "return performance.getEntriesByType('navigation').concat("
                    "performance.getEntriesByType('resource')).map((e) => e.name)")
                files = {urlparse(name).path.lstrip("/") or "index.html" for name in fetched}
                self.assertIn("lukomorye.wasm", files)
                size = sum(len(gzip.compress((SITE / name).read_bytes(), 9)) for name in files)
                self.assertLessEqual(size, GZIPPED_LIMIT, f"{sorted(files)}: {size} bytes gzipped")
            driver.refresh()
            wait_for_scene(driver)
            self.assertEqual(driver.execute_script("return window.pageErrors"), [])

    def test_a_new_build_replaces_the_kept_files(self):
        with tempfile.TemporaryDirectory() as copy, chromium() as driver:
            site = Path(copy) / "site"
            shutil.copytree(SITE, site)
            with serve(site) as url:
                driver.get(url)
                wait_for_scene(driver)
                wait_for_worker(driver)
                kept = lambda: driver.execute_async_script("caches.keys().then(arguments[0])")
                old = kept()
                self.assertEqual(len(old), 1, old)
                index = site / "index.html"
                index.write_text(index.read_text().replace("<title>", "<title>New build: "))
                rebuild_worker(site)
                # The next visit brings the new worker, which keeps the new
                # files in place of the old; the visit after shows them.
                driver.refresh()
                WebDriverWait(driver, 20).until(lambda d: len(kept()) == 1 and kept() != old)

                # The new worker may still be taking over the page when the
                # old cache is gone; a later visit shows the new files.
                def shows_new_build(d):
                    d.refresh()
                    wait_for_scene(d)
                    return d.title.startswith("New build")

                try:
                    WebDriverWait(driver, 30, poll_frequency=1).until(shows_new_build)
                except TimeoutException:
                    self.fail(f"the page still shows the old build: {driver.title}")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[2:], verbosity=2)
