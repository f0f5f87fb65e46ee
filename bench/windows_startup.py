"""Start-up of the Windows program under Wine against a bare Win32 window.

Usage: with_x11 python3 windows_startup.py WINDOWS_BUILD_DIR PICTURE_DIR [RUNS]
Times each program from its start to its main window shown on the X server
(the caption's window mapped, as xdotool sees it), the median of RUNS fresh
starts each, alternating, on one Wine prefix whose server stays up between
runs, so that neither pays for starting Wine's own processes.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

CAPTION = "^У Лукоморья дуб зеленый[.][.][.]$"


def time_start(env, exe, folder):
    start = time.monotonic()
    program = subprocess.Popen(["wine", exe], cwd=folder, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    while not subprocess.run(["xdotool", "search", "--onlyvisible", "--name", CAPTION],
                             capture_output=True).stdout:
        time.sleep(0.01)
    elapsed = time.monotonic() - start
    subprocess.run(["wmctrl", "-c", CAPTION.strip("^$").replace("[.]", ".")])
    program.wait(timeout=30)
    return elapsed


def main():
    build, pictures = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    with tempfile.TemporaryDirectory() as work:
        env = dict(os.environ, WINEPREFIX=os.path.join(work, "prefix"), WINEDEBUG="-all",
                   WINEDLLOVERRIDES="mscoree,mshtml=")
        subprocess.run(["wine", "wineboot", "-i"], env=env, capture_output=True, check=True)
        server = subprocess.Popen(["wineserver", "-p", "-f"], env=env)
        programs = {"lukomorye.exe": [], "bare-window-win32.exe": []}
        for _ in range(runs):
            for name, times in programs.items():
                times.append(time_start(env, os.path.join(build, name), pictures))
        subprocess.run(["wineserver", "-k"], env=env)
        server.wait()
    for name, times in programs.items():
        print(f"{name}: median {statistics.median(times) * 1000:.0f} ms of "
              f"{', '.join(f'{t * 1000:.0f}' for t in times)}")
    program, bare = (statistics.median(t) for t in programs.values())
    print(f"ratio {program / bare:.2f}")


if __name__ == "__main__":
    sys.exit(main())
