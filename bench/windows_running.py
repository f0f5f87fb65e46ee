"""Running cost of the Windows program under Wine against the same work done
the plainest Win32 way (bench/win32/same_work.cpp).

Usage: with_x11 python3 windows_running.py WINDOWS_BUILD_DIR [--pairs N] [--seconds S]
    [--output FILE]
WINDOWS_BUILD_DIR holds lukomorye.exe, same-work-win32.exe (a build with
LUKOMORYE_BENCH) and the pictures. For each case (the cat sitting; walking
at 16 steps a second; at the field's 400, a step every 2 ms) the two
programs run in turn, PAIRS times each, the order alternating from pair to
pair, on one Wine prefix whose server stays up: each is started, given its
walk (the program as a user does, through measure.set_walk: "ПЕСНЯ", the
speed typed in, Tab out of the field; the yardstick by --walk MS), left 3 s
to settle, and its CPU time over SECONDS read from /proc: its own process's
and the Wine server's, which carries its messages. A row is the median of
the pairs' ratios.
"""
import argparse
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import measure  # noqa: E402
from under_wine import MAIN_CAPTION, WineProgram, WinePrefix  # noqa: E402

SECTION = "## On Windows, under Wine: running cost"
PROGRAMS = {"lukomorye.exe": MAIN_CAPTION, "same-work-win32.exe": "Same work"}
CASES = [("the cat sitting", 0), ("the cat walking at 16 steps/s", 16),
         ("the cat walking at the field's 400 (500 steps/s, one every 2 ms)", 400)]


def walk_ms(speed):
    """The walk's interval: 1000 ms over the speed, rounded half to even."""
    return round(1000 / speed)


def measure_one(prefix, exe, speed, seconds):
    """(% of a core of the program, of the Wine server) over SECONDS."""
    arguments = ["--walk", str(walk_ms(speed))] if exe != "lukomorye.exe" and speed else []
    program = WineProgram(prefix, exe, arguments, os.path.join(prefix.build, "pictures"),
                          PROGRAMS[exe])
    try:
        if exe == "lukomorye.exe" and speed:
            measure.set_walk(program, speed)
        time.sleep(3)
        pids = program.pids()
        server = prefix.server.pid
        own_before = sum(measure.cpu_seconds(p) for p in pids)
        server_before = measure.cpu_seconds(server)
        began = time.monotonic()
        time.sleep(seconds)
        own = sum(measure.cpu_seconds(p) for p in pids) - own_before
        served = measure.cpu_seconds(server) - server_before
        elapsed = time.monotonic() - began
    finally:
        program.close()
    return own / elapsed * 100, served / elapsed * 100


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", help="a Windows build with LUKOMORYE_BENCH")
    parser.add_argument("--pairs", type=int, default=4, help="of each case, the order alternating")
    parser.add_argument("--seconds", type=float, default=10, help="of each program's measure")
    parser.add_argument("--output", help="the results file whose section to write")
    args = parser.parse_args()
    loads = [os.getloadavg()[0]]
    rows = []
    with WinePrefix(os.path.abspath(args.build)) as prefix:
        for name, speed in CASES:
            ours, theirs, ratios = [], [], []
            for pair in range(args.pairs):
                order = ["lukomorye.exe", "same-work-win32.exe"]
                got = {exe: measure_one(prefix, exe, speed, args.seconds)
                       for exe in (order if pair % 2 == 0 else order[::-1])}
                ours.append(got["lukomorye.exe"])
                theirs.append(got["same-work-win32.exe"])
                ratios.append(sum(ours[-1]) / sum(theirs[-1]))
                loads.append(os.getloadavg()[0])
            parts = " / ".join(
                f"{who} {statistics.median(own for own, _ in values):.2f} + "
                f"{statistics.median(served for _, served in values):.2f} (Wine server)"
                for who, values in (("program", ours), ("yardstick", theirs)))
            print(f"{name}: {parts}; ratios {', '.join(f'{r:.2f}' for r in ratios)}",
                  flush=True)
            ratio = statistics.median(ratios)
            rows.append(
                f"| running cost under Wine, {name}: CPU of the program and the Wine server "
                f"against the Win32 same-work yardstick (median of {args.pairs} alternating "
                f"pairs of {args.seconds:g} s) "
                f"| {statistics.median(sum(v) for v in ours):.2f} % of a core "
                f"| {statistics.median(sum(v) for v in theirs):.2f} % "
                f"| {ratio:.2f}× (pairs {', '.join(f'{r:.2f}' for r in ratios)}) "
                f"| ≤ 1.00× | {'yes' if ratio <= 1.0 else 'NO'} |")
    table = "\n".join(["| what | program | yardstick | ratio | target | met |",
                       "|---|---|---|---|---|---|", *rows])
    print(table)
    if args.output:
        note = (f"Measured with bench/windows_running.py on "
                f"{time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime())}, {measure.machine()}; "
                f"load average {min(loads):.1f} to {max(loads):.1f} during the run. Debian's "
                "Wine 8.0 on Xvfb with openbox, one prefix whose server stays up. The yardstick "
                "is bench/win32/same_work.cpp: one window, the program's pictures decoded once "
                "and drawn with `StretchDIBits` on `WM_PAINT`, three `SetTimer` timers and a "
                "fourth for the walk changing the same rectangles at the same rates, the walk's "
                "steps taken by the clock at each of Windows' 10 ms `WM_TIMER`s. Each program is "
                "started afresh, given its walk, left 3 s, then its CPU and the Wine server's "
                "read from /proc/PID/task/*/schedstat; the two run in turn, the order "
                "alternating, and a row is the median of the pairs' ratios.")
        measure.write_section(args.output, SECTION, f"{note}\n\n{table}\n")


if __name__ == "__main__":
    main()
