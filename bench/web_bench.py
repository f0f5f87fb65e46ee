"""The web page in Debian's headless Chromium: first paint after navigation,
and Chromium's CPU while the scene runs, against the same page after
"ВЫХОД" (every timer stopped) as the yardstick. Writes its rows into the
"## In the browser" section of bench/results.md.

Usage: web_bench.py SITE_DIR [--runs N] [--seconds S] [--output FILE]"""
import argparse
import os
import statistics
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests"))
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402
from web_browser import chromium, serve  # noqa: E402

SECTION = "## In the browser"
TICKS = os.sysconf("SC_CLK_TCK")


def descendants(pid):
    children = {}
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            fields = (entry / "stat").read_text().rsplit(")", 1)[1].split()
        except OSError:
            continue
        children.setdefault(int(fields[1]), []).append(int(entry.name))
    found, todo = [], [pid]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


def cpu_seconds(pids):
    total = 0
    for pid in pids:
        try:
            fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
        except OSError:
            continue
        total += int(fields[11]) + int(fields[12])  # utime, stime
    return total / TICKS


def cpu_percent(driver, seconds):
    pids = descendants(driver.service.process.pid)
    before, start = cpu_seconds(pids), time.monotonic()
    time.sleep(seconds)
    return 100 * (cpu_seconds(pids) - before) / (time.monotonic() - start)


def first_paint_ms(url):
    with chromium() as driver:
        driver.get(url)
        for _ in range(100):
            paints = driver.execute_script("return window.scenePaints")
            if paints:
                return paints[0]["t"]
            time.sleep(0.05)
    raise RuntimeError("the scene was never painted")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--output")
    args = parser.parse_args()
    with serve(Path(args.site)) as url:
        paints = [first_paint_ms(url) for _ in range(args.runs)]
        with chromium() as driver:
            driver.get(url)
            time.sleep(1)
            ambient = cpu_percent(driver, args.seconds)
            driver.find_element(By.ID, "Button1").click()
            edit = driver.find_element(By.ID, "SpinEdit1Edit")
            edit.send_keys(Keys.CONTROL, "a")
            edit.send_keys("16")
            time.sleep(1)
            walking = cpu_percent(driver, args.seconds)
            driver.find_element(By.ID, "Button3").click()
            time.sleep(1)
            stopped = cpu_percent(driver, args.seconds)
    rows = [
        "| what | page | yardstick | ratio | target | met |",
        "|---|---|---|---|---|---|",
        f"| first paint of the scene after navigation, fresh profile (median / worst of "
        f"{args.runs}) | {statistics.median(paints):.0f} / {max(paints):.0f} ms | — | — | ≤ 1000 ms "
        f"| {'yes' if max(paints) <= 1000 else 'NO'} |",
        f"| Chromium's CPU (every process), ambient, {args.seconds:g} s | {ambient:.2f} % of a core "
        f"| {stopped:.2f} % | {ambient / stopped:.2f}× | — | — |" if stopped else "",
        f"| Chromium's CPU (every process), cat walking at 16 steps/s, {args.seconds:g} s "
        f"| {walking:.2f} % of a core | {stopped:.2f} % | {walking / stopped:.2f}× | — | — |"
        if stopped else "",
    ]
    text = "\n".join(row for row in rows if row)
    print(text)
    if args.output:
        path = Path(args.output)
        old = path.read_text() if path.exists() else ""
        block = (f"{SECTION}\n\nMeasured with bench/web_bench.py on "
                 f"{time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime())}, same machine; "
                 "the yardstick is the same page after \"ВЫХОД\", every timer stopped. "
                 "The desktop's rows above are a share of one core for the program "
                 f"alone; the page's are for all of Chromium's processes.\n\n{text}\n")
        # The sections after this one are other benches' and stay.
        head, _, rest = old.partition(SECTION)
        tail = rest[rest.find("\n## ") + 1:] if "\n## " in rest else ""
        path.write_text(f"{head.rstrip()}\n\n{block}" + (f"\n{tail}" if tail else ""))


if __name__ == "__main__":
    main()
