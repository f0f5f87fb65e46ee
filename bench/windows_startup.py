"""Start-up of the Windows program under Wine against a bare Win32 window.

Usage: with_x11 python3 windows_startup.py WINDOWS_BUILD_DIR [RUNS]
Times each program from its start to its main window shown on the X server
(the caption's window mapped, as xdotool sees it), the median of RUNS fresh
starts each, alternating, in the build's pictures folder, on one Wine prefix
whose server stays up between runs, so that neither pays for starting Wine's
own processes.
"""
import os
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from under_wine import MAIN_CAPTION, WineProgram, WinePrefix  # noqa: E402


def time_start(prefix, exe):
    program = WineProgram(prefix, exe, [], os.path.join(prefix.build, "pictures"), MAIN_CAPTION)
    program.close()
    return program.shown - program.started


def main():
    build = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    programs = {"lukomorye.exe": [], "bare-window-win32.exe": []}
    with WinePrefix(build) as prefix:
        for _ in range(runs):
            for name, times in programs.items():
                times.append(time_start(prefix, name))
    for name, times in programs.items():
        print(f"{name}: median {statistics.median(times) * 1000:.0f} ms of "
              f"{', '.join(f'{t * 1000:.0f}' for t in times)}")
    program, bare = (statistics.median(t) for t in programs.values())
    print(f"ratio {program / bare:.2f}")


if __name__ == "__main__":
    sys.exit(main())
