"""Running cost of the Windows program under Wine against the same work done
the plainest Win32 way (bench/win32/same_work.cpp).

Usage: with_x11 python3 windows_running.py WINDOWS_BUILD_DIR PICTURE_DIR [PAIRS] [SECONDS]
WINDOWS_BUILD_DIR holds lukomorye.exe and same-work-win32.exe (a build with
LUKOMORYE_BENCH). For each case (the cat sitting; walking at 16 steps a
second; at 400) the two programs run in turn, PAIRS times each, on one Wine
prefix whose server stays up: each is started, given its walk (the program
as a user does: "ПЕСНЯ", then the speed typed in), left 3 s to settle, and
its CPU time over SECONDS read from /proc: its own process's and the Wine
server's, which carries its messages. The row is the median of the pairs'
ratios.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

CAPTIONS = {"lukomorye.exe": "У Лукоморья дуб зеленый...", "same-work-win32.exe": "Same work"}
CASES = [("the cat sitting", 0), ("the cat walking at 16 steps/s", 16),
         ("the cat walking at 400 steps/s (the field's 400)", 400)]
# The walk's interval at those speeds: 1000 ms over the speed, rounded half
# to even.
WALK_MS = {16: 62, 400: 2}
# The main window's controls, in its client area: the panel at (168, 632).
SONG_BUTTON = (168 + 128 + 36, 632 + 16 + 20)
SPEED_EDIT = (168 + 368 + 20, 632 + 27 + 15)
TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / TICKS
    except OSError:
        return 0.0


def processes_of(exe):
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                if exe.encode() in f.read():
                    found.append(int(pid))
        except OSError:
            pass
    return found


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], capture_output=True, text=True,
                          timeout=30).stdout


def walk(window, speed):
    xdotool("mousemove", "--window", window, *map(str, SONG_BUTTON), "click", "1")
    xdotool("mousemove", "--window", window, *map(str, SPEED_EDIT), "click", "1")
    xdotool("key", "--window", window, "End", "BackSpace", "BackSpace")
    xdotool("type", "--window", window, str(speed))
    xdotool("mousemove", "--window", window, "1200", "100")


def measure(env, build, pictures, exe, speed, seconds, server):
    arguments = ["--walk", str(WALK_MS[speed])] if exe != "lukomorye.exe" and speed else []
    program = subprocess.Popen(["wine", os.path.join(build, exe), *arguments], cwd=pictures,
                               env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    caption = "^" + CAPTIONS[exe].replace(".", "[.]") + "$"
    window = ""
    end = time.monotonic() + 60
    while not window and time.monotonic() < end:
        window = xdotool("search", "--onlyvisible", "--name", caption).split()
        window = window[0] if window else ""
        time.sleep(0.2)
    if exe == "lukomorye.exe" and speed:
        walk(window, speed)
    time.sleep(3)
    pids = processes_of(os.path.join(build, exe))
    before = sum(cpu_seconds(p) for p in pids) + cpu_seconds(server)
    time.sleep(seconds)
    after = sum(cpu_seconds(p) for p in pids) + cpu_seconds(server)
    subprocess.run(["wmctrl", "-c", CAPTIONS[exe]], timeout=30)
    try:
        program.wait(timeout=30)
    except subprocess.TimeoutExpired:
        program.kill()
        program.wait()
    return (after - before) / seconds * 100


def main():
    build, pictures = (os.path.abspath(a) for a in sys.argv[1:3])
    pairs = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    seconds = float(sys.argv[4]) if len(sys.argv) > 4 else 10
    with tempfile.TemporaryDirectory() as work:
        env = dict(os.environ, WINEPREFIX=os.path.join(work, "prefix"), WINEDEBUG="-all",
                   WINEDLLOVERRIDES="mscoree,mshtml=")
        subprocess.run(["wine", "wineboot", "-i"], env=env, capture_output=True, check=True)
        server = subprocess.Popen(["wineserver", "-p", "-f"], env=env)
        time.sleep(1)
        for name, speed in CASES:
            ours, theirs, ratios = [], [], []
            for _ in range(pairs):
                ours.append(measure(env, build, pictures, "lukomorye.exe", speed, seconds,
                                    server.pid))
                theirs.append(measure(env, build, pictures, "same-work-win32.exe", speed, seconds,
                                      server.pid))
                ratios.append(ours[-1] / theirs[-1] if theirs[-1] else float("inf"))
            print(f"{name}: program {statistics.median(ours):.2f} % of a core "
                  f"({', '.join(f'{v:.2f}' for v in ours)}), yardstick "
                  f"{statistics.median(theirs):.2f} % ({', '.join(f'{v:.2f}' for v in theirs)}), "
                  f"ratio {statistics.median(ratios):.2f} "
                  f"({', '.join(f'{r:.2f}' for r in ratios)})", flush=True)
        subprocess.run(["wineserver", "-k"], env=env)
        server.wait()


if __name__ == "__main__":
    main()
