"""The page against the yardstick page (bench/yardstick.html: the same
visible work done the plainest way), both in headless Chromium at once, each
in a browser of its own: Chromium's CPU (all of a browser's processes) for
each, sitting (the ambient animations) and with the cat walking at 16 steps
a second. Each run pairs the two windows over the same seconds; the ratio is
the page's CPU over the yardstick's. Writes its rows into the "## The page
against the plainest page" section of bench/results.md.

Usage: web_pair_bench.py SITE_DIR [--runs N] [--seconds S] [--output FILE]"""
import argparse
import shutil
import statistics
import sys
import tempfile
import time
from contextlib import ExitStack
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "tests"))
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402
from web_bench import cpu_seconds, descendants  # noqa: E402
from web_browser import chromium, serve  # noqa: E402

SECTION = "## The page against the plainest page"


def paired_cpu(drivers, seconds):
    """Each browser's CPU over the same `seconds`, in % of a core."""
    trees = [descendants(driver.service.process.pid) for driver in drivers]
    before, start = [cpu_seconds(tree) for tree in trees], time.monotonic()
    time.sleep(seconds)
    elapsed = time.monotonic() - start
    return [100 * (cpu_seconds(tree) - b) / elapsed for tree, b in zip(trees, before)]


def one_run(page_url, yardstick_url, seconds):
    with ExitStack() as stack:
        page = stack.enter_context(chromium(record_paints=False))
        yardstick = stack.enter_context(chromium(record_paints=False))
        page.get(page_url)
        yardstick.get(yardstick_url)
        time.sleep(2)
        sitting = paired_cpu([page, yardstick], seconds)
        # The same clicks and keys in both: the walk, then its speed typed in
        # the field, which keeps the focus.
        for driver in (page, yardstick):
            driver.find_element(By.ID, "Button1").click()
            edit = driver.find_element(By.ID, "SpinEdit1Edit")
            edit.send_keys(Keys.CONTROL, "a")
            edit.send_keys("16")
        time.sleep(1)
        walking = paired_cpu([page, yardstick], seconds)
    return sitting, walking


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--output")
    args = parser.parse_args()
    site = Path(args.site).resolve()
    with tempfile.TemporaryDirectory() as folder, serve(site) as page_url:
        yard = Path(folder)
        shutil.copy(HERE / "yardstick.html", yard / "index.html")
        for picture in site.glob("*.bmp"):
            shutil.copy(picture, yard)
        with serve(yard) as yardstick_url:
            runs = [one_run(page_url, yardstick_url, args.seconds) for _ in range(args.runs)]
    rows = ["| what | page | yardstick | ratio (each run) | target | met |", "|---|---|---|---|---|---|"]
    for index, what in enumerate(["sitting (ambient animations)", "cat walking at 16 steps/s"]):
        pairs = [run[index] for run in runs]
        ratios = [p / y for p, y in pairs]
        rows.append(
            f"| Chromium's CPU, {what}, {args.seconds:g} s, {args.runs} paired runs "
            f"| {statistics.median(p for p, _ in pairs):.2f} % of a core "
            f"| {statistics.median(y for _, y in pairs):.2f} % "
            f"| {statistics.median(ratios):.2f}× ({', '.join(f'{r:.2f}×' for r in ratios)}) "
            f"| ≤ 1.0× | {'yes' if statistics.median(ratios) <= 1.0 else 'NO'} |")
    text = "\n".join(rows)
    print(text)
    if args.output:
        path = Path(args.output)
        old = path.read_text()
        note = (f"Measured with bench/web_pair_bench.py on {time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime())}: "
                "the page and bench/yardstick.html (the same pictures decoded by the browser, the same "
                "rectangles drawn with drawImage at the same rates, the panel as plain controls) each in a "
                "headless Chromium of its own with no test script wrapping the page's calls, both at once, "
                "CPU of all of each browser's processes over the same seconds. Both get the same clicks and "
                "keys: \"ПЕСНЯ\", then 16 typed in the speed field, which keeps the focus.")
        block = f"{SECTION}\n\n{note}\n\n{text}\n"
        if SECTION in old:
            head, rest = old.split(SECTION, 1)
            tail = rest[rest.find("\n## "):] if "\n## " in rest else ""
            path.write_text(f"{head}{block}{tail}")
        else:
            # Before the browser section, which web_bench.py writes last.
            head, sep, tail = old.partition("## In the browser")
            path.write_text(f"{head}{block}\n{sep}{tail}")


if __name__ == "__main__":
    main()
