"""The bench when a program does not come up: bench/measure.py names the
program and why, and still writes every row it could measure.

Usage (under with_x11): python3 bench_test.py PROGRAM SAME_WORK STARTUP_PROBE PICTURES_DIR

The measured programs are the real ones, the bare window a stand-in that
never maps a window, the decoder benchmark one that fails.
"""
import os
import subprocess
import sys
import tempfile
import unittest

PROGRAM, SAME_WORK, STARTUP_PROBE, PICTURES = map(os.path.abspath, sys.argv[1:5])
BENCH = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "bench")
sys.path.insert(0, BENCH)
sys.dont_write_bytecode = True  # nothing written into the source tree
import measure  # noqa: E402


def write_script(path, text):
    with open(path, "w") as f:
        f.write("#!/bin/sh\n" + text + "\n")
    os.chmod(path, 0o755)


class WaitForWindow(unittest.TestCase):
    def test_a_program_that_lives_without_a_window_is_named(self):
        run = measure.OnOwnDisplay("/bin/sleep", ["600"], "/")
        try:
            with self.assertRaises(measure.NotMeasured) as caught:
                run.wait_mapped(timeout=3)
        finally:
            run.stop()
        self.assertIn("sleep never mapped a window in 3 s (load ", str(caught.exception))
        self.assertIsNotNone(run.wrapper.poll(), "its X server and the program are stopped")

    def test_a_program_that_ends_says_so_with_its_last_words(self):
        run = measure.OnOwnDisplay("/bin/ls", ["/no/such/folder"], "/")
        try:
            with self.assertRaises(measure.NotMeasured) as caught:
                run.wait_mapped(timeout=600)
        finally:
            run.stop()
        message = str(caught.exception)
        self.assertIn("ls ended before it mapped a window (with_x11 exit status 2)", message)
        self.assertIn("/no/such/folder", message)


class RowsItCouldMeasure(unittest.TestCase):
    def test_table_written_with_the_missing_rows_named(self):
        with tempfile.TemporaryDirectory() as build:
            os.mkdir(os.path.join(build, "bench"))
            os.symlink(PROGRAM, os.path.join(build, "lukomorye"))
            os.symlink(PICTURES, os.path.join(build, "pictures"))
            os.symlink(SAME_WORK, os.path.join(build, "bench", "same_work"))
            os.symlink(STARTUP_PROBE, os.path.join(build, "bench", "startup_probe"))
            write_script(os.path.join(build, "bench", "bare_window"), "exec sleep 600")
            write_script(os.path.join(build, "bench", "decode_bench"),
                         'echo "decode_bench: no benchmark here" >&2; exit 1')
            output = os.path.join(build, "results.md")
            result = subprocess.run(
                # The stand-in costs the whole patience, once for start-up and once
                # for the running rows; the real programs need it on a busy machine.
                [sys.executable, os.path.join(BENCH, "measure.py"), build, "--pairs", "1",
                 "--seconds", "1", "--rounds", "1", "--patience", "20", "--output", output],
                capture_output=True, text=True, timeout=900)
            self.assertEqual(result.returncode, 1, result.stderr)
            with open(output) as f:
                rows = [line for line in f.read().splitlines() if line.startswith("| ")]

        def row(start):
            found = [r for r in rows if r.startswith("| " + start)]
            self.assertEqual(len(found), 1, f"one row {start!r} in {rows}")
            return found[0]

        self.assertIn("| not measured: bare_window never mapped a window in ", row("start-up"))
        self.assertIn("| not measured: bare_window never mapped a window in ",
                      row("resident memory"))
        for walk in ("ambient only", "cat walking at 16 steps/s"):
            measured = row(f"running cost, {walk}")
            self.assertIn("% of a core", measured)
            self.assertNotIn("not measured", measured)
        for decoded in ("decoding the oak's size", "decoding a 4000 × 3000"):
            self.assertIn("not measured: decode_bench ended with status 1: "
                          "decode_bench: no benchmark here", row(decoded))
        self.assertIn("rows not measured", result.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
