"""What the Python tests share: checks that report as they go, and waiting."""
import time

# Every check that failed, in order.
failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


def wait_for(find, seconds=30, step=0.2):
    """find()'s first true result within the time, or its last result."""
    end = time.monotonic() + seconds
    while True:
        found = find()
        if found or time.monotonic() > end:
            return found
        time.sleep(step)
