#!/usr/bin/env python3
"""Runs every measure of scripts/bench and prints one table.

Every row compares the program with a yardstick run beside it: start-up in
pairs run back to back (order alternating), the running rows with both
programs running at the same time, each on its own X server with a window
manager so that neither hides the other. Figures are medians of paired
ratios, since the machine is small and shared.
"""
import argparse
import json
import os
import platform
import re
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
WITH_X11 = os.path.join(SOURCE, "tests", "with_x11")


def log(text):
    print(text, file=sys.stderr, flush=True)


def median(values):
    return statistics.median(values) if values else float("nan")


def percentile(values, q):
    ordered = sorted(values)
    return ordered[int(q * (len(ordered) - 1))] if ordered else float("nan")


def proc_children(pid):
    children = []
    try:
        for tid in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{tid}/children") as f:
                children += [int(c) for c in f.read().split()]
    except OSError:
        pass
    return children


def cpu_seconds(pid):
    """CPU time of all the process's threads, in nanoseconds' resolution
    (schedstat) rather than utime + stime's 10 ms ticks."""
    total = 0
    for tid in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
            total += int(f.read().split()[0])
    return total / 1e9


def resident_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return -1


def patience(base=60.0):
    """Seconds to wait for a window: a minute on a quiet machine, more the more
    runnable work there is per core, ten minutes at most."""
    load = os.getloadavg()[0] / (os.cpu_count() or 1)
    return min(600.0, base * max(1.0, load))


def load_note():
    return f"load {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores"


def write_section(path, section, block):
    """Writes a section of a results file: the heading `section` and `block`
    under it, in place of the section of that heading if there is one, else
    at the end; the other sections stay as they are."""
    old = open(path).read() if os.path.exists(path) else ""
    head, _, rest = old.partition(section + "\n")
    tail = rest[rest.find("\n## ") + 1:] if "\n## " in rest else ""
    with open(path, "w") as f:
        f.write(f"{head.rstrip()}\n\n{section}\n\n{block}" + (f"\n{tail}" if tail else ""))


class NotMeasured(Exception):
    """A program the row needs did not come up; the message names it and why."""


class OnOwnDisplay:
    """A program on a private X server with a window manager (tests/with_x11)."""

    def __init__(self, program, args, cwd):
        # What with_x11, Xvfb and the program say goes to a file, to explain a
        # program that does not come up.
        self.said = tempfile.TemporaryFile()
        self.wrapper = subprocess.Popen([WITH_X11, program, *args], cwd=cwd,
                                        stdout=subprocess.DEVNULL, stderr=self.said,
                                        start_new_session=True)
        self.program = os.path.realpath(program)
        self.name = os.path.basename(program)
        self.pid = None
        self.display = None
        self.window = None

    def last_words(self):
        self.said.seek(0)
        lines = self.said.read().decode(errors="replace").strip().splitlines()
        return ("; it said: " + " / ".join(lines[-3:])) if lines else ""

    def wait_mapped(self, timeout=None):
        timeout = patience() if timeout is None else timeout
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline and self.window is None:
            if self.wrapper.poll() is not None:
                raise NotMeasured(f"{self.name} ended before it mapped a window (with_x11 "
                                  f"exit status {self.wrapper.returncode}){self.last_words()}")
            if self.pid is None:
                for child in proc_children(self.wrapper.pid):
                    try:
                        if os.path.realpath(f"/proc/{child}/exe") == self.program:
                            self.pid = child
                    except OSError:
                        pass
            if self.pid is not None and self.display is None:
                try:
                    with open(f"/proc/{self.pid}/environ", "rb") as f:
                        for item in f.read().split(b"\0"):
                            if item.startswith(b"DISPLAY="):
                                self.display = item[8:].decode()
                except OSError:
                    pass  # ended: the wrapper's status says so on the next round
            if self.display is not None:
                found = self.xdotool("search", "--onlyvisible", "--pid", str(self.pid))
                if found:
                    self.window = found.split()[0]
                    return
            time.sleep(0.1)
        raise NotMeasured(f"{self.name} never mapped a window in {timeout:.0f} s "
                          f"({load_note()}){self.last_words()}")

    def xdotool(self, *args):
        env = dict(os.environ, DISPLAY=self.display)
        return subprocess.run(["xdotool", *args], env=env, capture_output=True,
                              text=True).stdout.strip()

    def click(self, x, y):
        self.xdotool("mousemove", "--window", self.window, str(x), str(y), "click", "1")

    def stop(self):
        try:
            if self.window is not None:
                os.kill(self.pid, 15)  # with_x11 then stops its servers itself
            else:
                os.killpg(self.wrapper.pid, 15)
        except ProcessLookupError:
            pass
        try:
            self.wrapper.wait(timeout=20)
        except subprocess.TimeoutExpired:
            os.killpg(self.wrapper.pid, 9)
            self.wrapper.wait()
        self.said.close()


# Window places of the main window's controls: the panel at (168, 632).
SONG_BUTTON = (168 + 128 + 36, 632 + 16 + 20)
SPEED_EDIT = (168 + 368 + 20, 632 + 27 + 15)


def set_walk(program, speed):
    """Starts the walk as the user does: "ПЕСНЯ", then the speed typed in."""
    program.click(*SONG_BUTTON)
    if speed:
        program.click(*SPEED_EDIT)
        program.xdotool("key", "--window", program.window, "End", "BackSpace", "BackSpace",
                        "BackSpace", "BackSpace")
        program.xdotool("type", "--window", program.window, str(speed))
        # Leave the edit, whose caret would blink, and the buttons' hover.
        program.xdotool("key", "--window", program.window, "Tab")
    program.xdotool("mousemove", "--window", program.window, "1200", "100")


def ratio_row(name, ours, theirs, unit, target, fmt="{:.2f}"):
    ratio = ours / theirs if theirs else float("nan")
    return {"what": name, "ours": fmt.format(ours) + unit, "yardstick": fmt.format(theirs) + unit,
            "ratio": f"{ratio:.2f}×", "target": target,
            "met": None}


# The start-up's phases, in the order they come, from the notes of
# bench/startup_phases.cpp: (key, what the row says).
PHASES = (("process", "process start: exec to main (libraries loaded and relocated, static "
                      "initialisers)"),
          ("loading", "  of which exec to the libraries loaded and relocated"),
          ("qt", "Qt's own: QApplication constructed"),
          ("windows", "building the windows, apart from the fonts and pictures below"),
          ("fonts", "fonts: fontconfig and FreeType faces"),
          ("waiting", "waiting for the program's other threads (joining them)"),
          ("reading", "reading the picture files (open to close)"),
          ("decoding", "decoding the pictures (file closed to its QImage)"),
          ("fonts_aside", "  beside these, on another thread: fontconfig's configuration "
                          "loaded"),
          ("pictures_aside", "  beside these, on another thread: first picture file opened to "
                             "the last closed"),
          ("mapping", "the window manager mapping the window (map request to MapNotify)"),
          ("total", "exec to MapNotify, the row's measure"),
          ("painting", "after the row: MapNotify to the first picture put on the X server"))


def startup_phases(path):
    """Milliseconds of each phase of one start-up from its notes file."""
    notes = []
    with open(path) as f:
        for line in f:
            words = line.split()
            if len(words) >= 2:
                at = int(words[1]) / 1e6
                duration = int(words[2]) / 1e6 if len(words) >= 3 else 0.0
                notes.append((words[0], at, duration))
    first = {}
    for what, at, duration in notes:
        first.setdefault(what, (at, duration))
    start = first["start"][0]
    mapped = first["mapped"][0]
    qt_began, qt_took = first["qapplication"]
    qt_done = qt_began + qt_took
    map_request = min(at for what, at, _ in notes if what == "map_request")
    before_map = [(what, at, d) for what, at, d in notes if qt_done <= at < map_request]
    fonts = sum(d for what, at, d in before_map if what in ("fontconfig", "font_face"))
    waiting = sum(d for what, at, d in before_map if what == "join")
    reading = decoding = 0.0
    opened = closed = None
    for what, at, _ in before_map:
        if what == "picture_open":
            opened, closed = at, None
        elif what == "picture_close" and opened is not None:
            reading += at - opened
            opened, closed = None, at
        elif what == "picture_wrapped" and closed is not None:
            decoding += at - closed
            closed = None
    aside = [at for what, at, _ in notes if what in ("picture_open_aside", "picture_close_aside")]
    puts = [at for what, at, _ in notes if what == "put_image" and at >= mapped]
    return {"process": first["main"][0] - start, "loading": first["loaded"][0] - start,
            "qt": qt_took,
            "windows": map_request - qt_done - fonts - waiting - reading - decoding,
            "fonts": fonts, "waiting": waiting, "reading": reading, "decoding": decoding,
            "fonts_aside": sum(d for what, _, d in notes if what == "fontconfig_aside"),
            "pictures_aside": max(aside) - min(aside) if aside else 0.0,
            "mapping": mapped - map_request, "total": mapped - start,
            "painting": puts[0] - mapped if puts else float("nan")}


def measure_startup(build, pairs, patience_base=60.0, phase_pairs=0):
    probe = os.path.join(build, "bench", "startup_probe")
    pictures = os.path.join(build, "pictures")
    ours_program = os.path.join(build, "lukomorye")
    bare_program = os.path.join(build, "bench", "bare_window")

    def once(program, phases_file=None):
        # In its own session, so that a probe given up on takes its program along.
        command = [probe, *(["--phases", phases_file] if phases_file else []), pictures, program]
        probing = subprocess.Popen(command, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, text=True, start_new_session=True)
        timeout = patience(patience_base)
        try:
            out, err = probing.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            os.killpg(probing.pid, 9)
            probing.communicate()
            raise NotMeasured(f"{os.path.basename(program)} never mapped a window in "
                              f"{timeout:.0f} s ({load_note()})") from None
        if probing.returncode != 0:
            raise NotMeasured(err.strip() or f"startup_probe exit status {probing.returncode}")
        out = out.split()
        return float(out[0]), int(out[1]), float(out[2])

    def pair(i, run):
        if i % 2 == 0:
            a, b = run(ours_program), run(bare_program)
        else:
            b, a = run(bare_program), run(ours_program)
        return a, b

    once(ours_program)  # warm the file cache and the X server
    once(bare_program)
    load_before = os.getloadavg()[0]
    ratios, ours, bare, cpu_ratios = [], [], [], []
    for i in range(pairs):
        a, b = pair(i, once)
        ours.append(a[0])
        bare.append(b[0])
        ratios.append(a[0] / b[0])
        cpu_ratios.append(a[2] / b[2])
    log(f"start-up ms, ours: {sorted(ours)}")
    log(f"start-up ms, bare: {sorted(bare)}")
    result = {"ratio": median(ratios), "ours_ms": median(ours), "bare_ms": median(bare),
              "cpu_ratio": median(cpu_ratios),
              "load": f"{load_before:.1f} before, {os.getloadavg()[0]:.1f} after on "
                      f"{os.cpu_count()} cores, {time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime())}"}
    if phase_pairs:
        # Apart from the pairs above, whose programs run as they are: here
        # each program has bench/startup_phases.cpp preloaded.
        phases = {"ours": [], "bare": []}
        with tempfile.TemporaryDirectory() as scratch:
            notes = os.path.join(scratch, "phases")

            def noted(program):
                once(program, notes)
                phases["ours" if program == ours_program else "bare"].append(
                    startup_phases(notes))
                return None

            try:
                for i in range(phase_pairs):
                    pair(i, noted)
            except (NotMeasured, OSError, KeyError, ValueError, IndexError) as error:
                # The row stands without its phases.
                log(f"start-up phases: not measured: {error!r}")
                return result
        result["phases"] = {who: {key: median([run[key] for run in runs]) for key, _ in PHASES}
                            for who, runs in phases.items()}
        result["phase_ratio"] = median([a["total"] / b["total"]
                                        for a, b in zip(phases["ours"], phases["bare"])])
        result["phase_pairs"] = phase_pairs
    return result


def measure_running(build, seconds, patience_base=60.0, window=10.0, settle=3.0):
    pictures = os.path.join(build, "pictures")
    ours_program = os.path.join(build, "lukomorye")
    same_work = os.path.join(build, "bench", "same_work")
    bare_program = os.path.join(build, "bench", "bare_window")
    runs = {
        "ours_ambient": OnOwnDisplay(ours_program, [], pictures),
        "ours_walk": OnOwnDisplay(ours_program, [], pictures),
        "same_ambient": OnOwnDisplay(same_work, [], pictures),
        "same_walk": OnOwnDisplay(same_work, ["--walk", "62"], pictures),
        "bare": OnOwnDisplay(bare_program, [], pictures),
    }
    missing = {}  # runs that never came up, with the reason
    try:
        for key, run in runs.items():
            try:
                run.wait_mapped(patience(patience_base))
            except NotMeasured as reason:
                missing[key] = str(reason)
                log(f"not measured: {reason}")
        for key in missing:
            runs.pop(key).stop()
        if "ours_walk" in runs:
            set_walk(runs["ours_walk"], 16)
        time.sleep(settle)
        rss_start = {k: resident_kb(r.pid) for k, r in runs.items()}
        samples = {k: [] for k in runs}
        # Paired windows: every program's CPU time over the same ten seconds.
        windows = {k: [] for k in runs}
        cpu_start = {k: cpu_seconds(r.pid) for k, r in runs.items()}
        cpu_last = dict(cpu_start)
        started = time.monotonic()
        while time.monotonic() - started < seconds - 0.5:
            time.sleep(max(0.0, min(window, seconds - (time.monotonic() - started))))
            for k, r in runs.items():
                now = cpu_seconds(r.pid)
                windows[k].append(now - cpu_last[k])
                cpu_last[k] = now
                samples[k].append(resident_kb(r.pid))
        elapsed = time.monotonic() - started
        cpu = {k: (cpu_last[k] - cpu_start[k]) / elapsed * 100 for k in runs}
        rss_end = {k: resident_kb(r.pid) for k, r in runs.items()}
    finally:
        for run in runs.values():
            run.stop()
    return {"cpu_percent": cpu, "windows": windows, "rss_start": rss_start, "rss_end": rss_end,
            "rss_max": {k: max(v) for k, v in samples.items()}, "seconds": elapsed,
            "missing": missing}


def measure_decoder(build):
    out = subprocess.run([os.path.join(build, "bench", "decode_bench"),
                          "--benchmark_filter=^(Oak.*/recycled:1|Photo.*/recycled:0)$",
                          "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true",
                          "--benchmark_format=json"], capture_output=True, text=True, check=True)
    times = {}
    for result in json.loads(out.stdout)["benchmarks"]:
        if result.get("aggregate_name") == "median":
            times[result["run_name"].split("/")[0]] = result["real_time"]
    return times


def measure_ticks(build, minutes, soak_minutes):
    pictures = os.path.join(build, "pictures")
    timing = os.path.join(build, "bench", "timing_bench")
    jobs = {}
    for speed in (0, 1, 8, 16):
        jobs[f"walk speed {speed or 'design'}"] = [str(minutes * 60), str(speed)]
    jobs["soak"] = [str(soak_minutes * 60), "400"]
    def start(names):
        return {name: subprocess.Popen([WITH_X11, timing, "ticks", *jobs[name]], cwd=pictures,
                                       stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                       text=True)
                for name in names}

    # The accuracy runs together, then the soak alone: its 2 ms walk would
    # load the machine the accuracy runs measure on.
    procs = start([name for name in jobs if name != "soak"])
    for proc in procs.values():
        proc.wait()
    procs.update(start(["soak"]))
    results = {}
    for name, proc in procs.items():
        out, _ = proc.communicate()
        timers = []
        other = {}
        for line in out.splitlines():
            words = line.split()
            if words and words[0] == "timer":
                fields = dict(zip(words[2::2], words[3::2]))
                fields["name"] = words[1]
                timers.append(fields)
            elif words:
                other[words[0]] = dict(zip(words[1::2], words[2::2]))
        if "cpu_seconds" in other:
            spent = other["cpu_seconds"]
            other["cpu"] = {"percent": f"{100 * float(spent['busy']) / float(spent['wall']):.2f}"}
        results[name] = {"timers": timers, **other}
    return results


def callgrind_counts(build):
    pictures = os.path.join(build, "pictures")
    timing = os.path.join(build, "bench", "timing_bench")
    counts = {}
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    with tempfile.TemporaryDirectory() as scratch:
        for name, args in (("start-up", ["startup"]), ("100 walk ticks", ["walk", "100"])):
            out_file = os.path.join(scratch, "callgrind.out")
            subprocess.run(["valgrind", "--tool=callgrind", "--collect-atstart=no",
                            f"--callgrind-out-file={out_file}", timing, *args],
                           cwd=pictures, env=env, capture_output=True, check=True)
            with open(out_file) as f:
                match = re.search(r"^(?:summary|totals): (\d+)", f.read(), re.M)
            counts[name] = int(match.group(1))
    return counts


def machine():
    model = "unknown CPU"
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    memory_gb = os.sysconf("SC_PAGE_SIZE") * os.sysconf("SC_PHYS_PAGES") / 2**30
    return (f"{os.cpu_count()} cores ({model}), {memory_gb:.0f} GB, Linux "
            f"{platform.release()}, shared with other developers' builds")


NOTES = """How the rows are measured (scripts/bench, bench/measure.py):

- Every program runs on its own Xvfb with openbox (tests/with_x11) under one
  session bus (dbus-run-session), as on a desktop; without a bus each Qt
  program would spend some 300 ms autolaunching one.
- Start-up: bench/startup_probe forks and execs the program and watches the X
  server for the MapNotify of its first top-level window; pairs run back to
  back, the order alternating, and the row is the median of the pairs'
  ratios. The bare window is bench/bare_window. Further pairs run with
  bench/startup_phases.cpp preloaded into both programs (startup_probe
  --phases), which notes when each phase begins and ends on the main thread
  and what other threads do beside it; the phase table is their medians. In
  both programs the window is mapped before its first paint, so composing
  and painting come after the row's measure; the table's last line times them.
- Running cost: the program ambient, the program walking at 16 steps/s (speed
  typed into the spin edit after "ПЕСНЯ"), bench/same_work ambient and with
  --walk 62, and the bare window all run at once; CPU time is read from
  /proc/PID/task/*/schedstat every ten seconds and each row is the median of
  the paired windows' ratios. The programs are started afresh for each of
  four rounds of 30 s: how their timers fall against each other and where
  they run on the cores is set at start and moves a whole run's windows
  together. Resident memory is read after start-up and every ten seconds
  after.
- Decoding: bench/decode_bench, no target. With memory recycled, QImage's
  oak comes from malloc's warm heap while ours comes from its own mapping,
  faulted in by one call (some 4 ms: the price of painting from ordinary
  pages without 620 page faults at start-up); the program decodes each
  picture once, into fresh memory. The 12-megapixel row is what huge pages
  are kept for.
- --long: bench/timing_bench drives the real windows and timers: lateness of
  every tick against arming time + n x interval, ticks lost, resident memory
  and CPU; callgrind counts instructions on the offscreen platform.
"""


def not_measured(what, target, reason):
    return [what, f"not measured: {reason}", "—", "—", target, "not measured"]


def phase(rows, name, measure, unmeasured):
    """Runs one phase of the bench; when a program it needs does not come up or
    a measuring tool fails, its rows say so and the other phases still run.
    unmeasured: (what, target) of the rows the phase would have given."""
    try:
        rows += measure()
    except (NotMeasured, subprocess.CalledProcessError, OSError, ValueError, KeyError,
            IndexError) as error:
        reason = str(error)
        if isinstance(error, subprocess.CalledProcessError):
            said = (error.stderr or b"")
            said = said.decode(errors="replace") if isinstance(said, bytes) else said
            reason = f"{os.path.basename(error.cmd[0])} ended with status {error.returncode}"
            if said.strip():
                reason += ": " + said.strip().splitlines()[-1]
        log(f"{name}: not measured: {reason}")
        rows += [not_measured(what, target, reason) for what, target in unmeasured]


def startup_rows(args):
    start = measure_startup(args.build, args.pairs, args.patience, args.phase_pairs)
    args.startup_phases = start
    return [["start-up, exec to the maximized main window mapped, against the bare window "
             f"(median of {args.pairs} pairs; load {start['load']})",
             f"{start['ours_ms']:.1f} ms", f"{start['bare_ms']:.1f} ms",
             f"{start['ratio']:.2f}× (CPU time to then: {start['cpu_ratio']:.2f}×)", "≤ 1.10×",
             start["ratio"] <= 1.10]]


def phase_table(start):
    """The start-up split by phase, from the pairs run with the notes."""
    if "phases" not in start:
        return []
    ours, bare = start["phases"]["ours"], start["phases"]["bare"]
    lines = [f"Start-up by phase (ms, medians of {start['phase_pairs']} further pairs with "
             "bench/startup_phases.cpp preloaded into both; exec to MapNotify "
             f"{start['phase_ratio']:.2f}× in these pairs):", "",
             "| phase | program | bare window | difference |", "|---|---|---|---|"]
    for key, what in PHASES:
        lines.append(f"| {what} | {ours[key]:.2f} | {bare[key]:.2f} | "
                     f"{ours[key] - bare[key]:+.2f} |")
    return lines + [""]


RUNNING_ROWS = (("ambient only", "ours_ambient", "same_ambient"),
                ("cat walking at 16 steps/s", "ours_walk", "same_walk"))
MEMORY_ROW = ("resident memory after start-up, against the bare window; growth over the run "
              "(ambient, walking)", "≤ +10 MB, no growth")


def measure_rounds(build, rounds, seconds, patience_base):
    """measure_running from fresh starts: the programs' timer phases against
    each other and their places on the cores are set at start and weigh on a
    whole run, so one start's windows lean together. The windows of every
    round are pooled; memory is the first round's, growth the most of any."""
    runs = [measure_running(build, seconds, patience_base) for _ in range(rounds)]
    first = runs[0]
    missing = {k: v for run in runs for k, v in run["missing"].items()}
    measured = [k for k in first["windows"] if k not in missing]
    total = sum(run["seconds"] for run in runs)
    return {"cpu_percent": {k: sum(run["cpu_percent"][k] * run["seconds"] for run in runs) / total
                            for k in measured},
            "windows": {k: [w for run in runs for w in run["windows"][k]] for k in measured},
            "rss_start": first["rss_start"],
            "growth": {k: max(run["rss_max"][k] - run["rss_start"][k] for run in runs)
                       for k in measured},
            "seconds": total, "missing": missing}


def running_rows(args):
    run = measure_rounds(args.build, args.rounds, args.seconds, args.patience)
    cpu, missing = run["cpu_percent"], run["missing"]
    rows = []
    for label, ours, theirs in RUNNING_ROWS:
        what = f"running cost, {label}: CPU against the same-work yardstick"
        if ours in missing or theirs in missing:
            rows.append(not_measured(what, "≤ 1.00×", missing.get(ours) or missing[theirs]))
            continue
        ratios = [a / b for a, b in zip(run["windows"][ours], run["windows"][theirs]) if b > 0]
        ratio = median(ratios)
        log(f"{label}: ratios of {len(ratios)} windows {[round(r, 2) for r in ratios]}")
        rows.append([f"running cost, {label}: CPU over {run['seconds']:.0f} s against the "
                     f"same-work yardstick (median of {len(ratios)} paired 10 s windows "
                     f"from {args.rounds} fresh starts)",
                     f"{cpu[ours]:.2f} % of a core", f"{cpu[theirs]:.2f} %", f"{ratio:.2f}×",
                     "≤ 1.00×", ratio <= 1.0])
    needed = [k for k in ("ours_ambient", "ours_walk", "bare") if k in missing]
    if needed:
        rows.append(not_measured(*MEMORY_ROW, missing[needed[0]]))
    else:
        extra_mb = (run["rss_start"]["ours_ambient"] - run["rss_start"]["bare"]) / 1024
        growth = run["growth"]
        rows.append([MEMORY_ROW[0],
                     f"{run['rss_start']['ours_ambient'] / 1024:.1f} MB; +{growth['ours_ambient']} / "
                     f"+{growth['ours_walk']} KB",
                     f"{run['rss_start']['bare'] / 1024:.1f} MB", f"+{extra_mb:.1f} MB",
                     MEMORY_ROW[1],
                     extra_mb <= 10 and max(growth['ours_ambient'], growth['ours_walk']) <= 100])
    return rows


DECODER_ROWS = (
    ("decoding the oak's size (1017 × 633, 24-bit), memory recycled between runs",
     "OakOurs", "OakQImage"),
    ("decoding a 4000 × 3000 24-bit file into fresh memory", "Photo4000x3000Ours",
     "Photo4000x3000QImage"))


def decoder_rows(args):
    decode = measure_decoder(args.build)
    return [[f"{label}, against QImage (median of 5)", f"{decode[ours]:.2f} ms",
             f"{decode[theirs]:.2f} ms", f"{decode[ours] / decode[theirs]:.2f}×", "—", None]
            for label, ours, theirs in DECODER_ROWS]


def ticks_rows(args):
    rows = []
    ticks = measure_ticks(args.build, args.accuracy_minutes, args.soak_minutes)
    for name, result in ticks.items():
        for timer in result["timers"]:
            if name != "soak" and timer["name"] != "Timer1" and name != "walk speed 16":
                continue  # the ambient timers are reported once, from the fastest walk
            ok = (float(timer["median_ms"]) <= 1 and float(timer["p99_ms"]) <= 3
                  and abs(float(timer["last_ms"])) <= 3 and int(timer["lost"]) == 0)
            minutes = args.soak_minutes if name == "soak" else args.accuracy_minutes
            rows.append([f"tick lateness, {timer['name']} every {timer['interval_ms']} ms "
                         f"({name}, {minutes:g} min): median / p99 / last tick; lost",
                         f"{timer['median_ms']} / {timer['p99_ms']} / {timer['last_ms']} ms; "
                         f"{timer['lost']} lost of {int(timer['ticks']) + int(timer['lost'])}",
                         "—", "—", "≤ 1 / 3 / 3 ms; none", ok])
        if name == "soak":
            rss = result["rss_kb"]
            growth = int(rss["max_after_first_minute"]) - int(rss["after_first_minute"])
            rows.append([f"soak, walk at speed 400 and every timer, {args.soak_minutes:g} min: "
                         "resident memory after the first minute, its growth; CPU",
                         f"{int(rss['after_first_minute']) / 1024:.1f} MB, +{growth} KB; "
                         f"{result['cpu']['percent']} % of a core",
                         "—", "—", "≤ 100 KB growth", growth <= 100])
    return rows


TABLE_HEAD = ["| what | program | yardstick | ratio | target | met |", "|---|---|---|---|---|---|"]


def table_line(row):
    what, ours, theirs, ratio, target, met = row
    verdict = "—" if met is None else met if isinstance(met, str) else "yes" if met else "NO"
    return f"| {what} | {ours} | {theirs} | {ratio} | {target} | {verdict} |"


def replace_startup_rows(path, row_lines, phase_lines):
    """The start-up row and its phase table put in place of the ones in the
    results file; every other line is kept."""
    with open(path) as f:
        lines = f.read().split("\n")
    if any(line.startswith("Start-up by phase (") for line in lines):
        start = next(i for i, line in enumerate(lines) if line.startswith("Start-up by phase ("))
        end = start + 2  # the title and the blank line under it
        while end < len(lines) and lines[end].startswith("|"):
            end += 1
        del lines[start - 1:end]  # with the blank line above it
    row = next(i for i, line in enumerate(lines)
               if line.startswith("| start-up, exec to the maximized main window mapped"))
    lines[row:row + 1] = row_lines
    end = row + len(row_lines)
    while end < len(lines) and lines[end].startswith("| "):
        end += 1
    if phase_lines:
        lines[end:end] = [""] + phase_lines[:-1]
    with open(path, "w") as f:
        f.write("\n".join(lines))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--long", action="store_true")
    parser.add_argument("--pairs", type=int, default=25)
    parser.add_argument("--phase-pairs", type=int, default=20,
                        help="further start-up pairs with the phases noted; 0 for none")
    parser.add_argument("--only-startup", action="store_true",
                        help="the start-up row alone; bench/results.md is left as it is")
    parser.add_argument("--seconds", type=float, default=30, help="of each running round")
    parser.add_argument("--rounds", type=int, default=4,
                        help="fresh starts of the programs for the running rows")
    parser.add_argument("--accuracy-minutes", type=float, default=10)
    parser.add_argument("--soak-minutes", type=float, default=60)
    parser.add_argument("--output")
    parser.add_argument("--patience", type=float, default=60,
                        help="seconds to wait for a window on a quiet machine, more under load")
    args = parser.parse_args()
    args.build = os.path.abspath(args.build)

    rows = []
    log(f"start-up: {args.pairs} pairs")
    began = time.monotonic()
    phase(rows, "start-up", lambda: startup_rows(args),
          [("start-up, exec to the maximized main window mapped, against the bare window",
            "≤ 1.10×")])
    log(f"start-up took {time.monotonic() - began:.0f} s")
    startup_lines = phase_table(getattr(args, "startup_phases", {}))
    if args.only_startup:
        print("\n".join(TABLE_HEAD + [table_line(row) for row in rows] + [""] + startup_lines))
        if args.output:
            replace_startup_rows(args.output, [table_line(row) for row in rows], startup_lines)
        return 0 if all(row[5] is True for row in rows) else 1

    log(f"running cost: {args.rounds} rounds of {args.seconds:.0f} s, five programs at once")
    phase(rows, "running cost", lambda: running_rows(args),
          [(f"running cost, {label}: CPU against the same-work yardstick", "≤ 1.00×")
           for label, _, _ in RUNNING_ROWS] + [MEMORY_ROW])

    log("decoder benchmark")
    phase(rows, "decoder", lambda: decoder_rows(args),
          [(f"{label}, against QImage", "—") for label, _, _ in DECODER_ROWS])

    long_lines = []
    if args.long:
        log(f"timer accuracy {args.accuracy_minutes} min and soak {args.soak_minutes} min, "
            "after it")
        phase(rows, "timer accuracy and soak", lambda: ticks_rows(args),
              [("tick lateness and soak (bench/timing_bench)", "≤ 1 / 3 / 3 ms; none")])
        log("callgrind")
        try:
            counts = callgrind_counts(args.build)
            for name, count in counts.items():
                long_lines.append(f"Instructions (callgrind, offscreen platform), {name}: {count:,}")
        except (subprocess.CalledProcessError, OSError, AttributeError) as error:
            long_lines.append(f"Instructions (callgrind): not measured: {error}")

    table = TABLE_HEAD + [table_line(row) for row in rows]
    text = "\n".join(table + [""] + startup_lines + long_lines)
    print(text)
    if args.output:
        # The sections after the notes (the web page's rows from
        # bench/web_bench.py, findings written by hand) are kept.
        kept = ""
        if os.path.exists(args.output):
            with open(args.output) as f:
                old = f.read()
            if "\n## " in old:
                kept = "\n## " + old.split("\n## ", 1)[1]
        with open(args.output, "w") as f:
            f.write(f"Measured on {machine()}, {time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime())}"
                    f"{', with --long' if args.long else ''}.\n\n{text}\n\n{NOTES}{kept}")
    unmeasured = sum(1 for row in rows if row[5] == "not measured")
    if unmeasured:
        log(f"{unmeasured} rows not measured; the others are in the table")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
