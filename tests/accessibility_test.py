"""Reads the running program through AT-SPI, as a screen reader would.

Usage (on a private session bus and X server):
  with_x11 dbus-run-session -- python3 accessibility_test.py PROGRAM PICTURES_DIR

Checks that the speed field is named by its label, its arrows are named and
step it, the scene and the about window's picture are named and described,
and that the about window opens and closes through the buttons' actions.
"""
import os
import subprocess
import sys

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checks import check, failures, wait_for  # noqa: E402
from screen_reader import application, find, press  # noqa: E402


def text_of(acc):
    text = acc.queryText()
    return text.getText(0, text.characterCount)


def mentions(text, words):
    lowered = text.lower()
    return all(word in lowered for word in words)


def main():
    program, pictures = os.path.abspath(sys.argv[1]), sys.argv[2]
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    process = subprocess.Popen([program], cwd=pictures, env=env)
    try:
        run(process)
    finally:
        if process.poll() is None:
            process.kill()
        process.wait()
    print(f"{len(failures)} failed")
    return 1 if failures else 0


def run(process):
    app = wait_for(lambda: application("ORMI"))
    check(app is not None, 'the application "ORMI" is on the accessibility bus')
    if app is None:
        return
    main_window = wait_for(lambda: find(app, "frame", "У Лукоморья дуб зеленый..."))
    check(main_window is not None, "the main window is there under its caption")
    if main_window is None:
        return

    spin = find(main_window, "spin button", "скорость кошки")
    check(spin is not None, 'the speed field is a spin button named "скорость кошки"')
    if spin is not None:
        labels = [relation.getTarget(0).name for relation in spin.getRelationSet()
                  if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY]
        check(labels == ["скорость кошки"], f"labelled by its label: {labels}")
        entry = find(spin, "text", "скорость кошки")
        check(entry is not None, "its entry, where the focus lands, has the same name")
        more = find(spin, "push button", "больше")
        less = find(spin, "push button", "меньше")
        check(more is not None and less is not None, 'its arrows are "больше" and "меньше"')
        if entry is not None and more is not None and less is not None:
            check(text_of(entry) == "8", f"the speed reads 8: {text_of(entry)!r}")
            press(more)
            check(wait_for(lambda: text_of(entry) == "9", 5), '"больше" steps to 9')
            press(less)
            check(wait_for(lambda: text_of(entry) == "8", 5), '"меньше" steps to 8')

    scene = find(main_window, "image", "Лукоморье")
    check(scene is not None, 'the scene is a picture named "Лукоморье"')
    if scene is not None:
        words = ["дуб", "кот", "избушка", "витязи", "русалка"]
        check(mentions(scene.description, words),
              f"its description tells of {', '.join(words)}: {scene.description!r}")

    about_button = find(main_window, "push button", "ОБ АВТОРЕ")
    check(about_button is not None, '"ОБ АВТОРЕ" is there')
    if about_button is None:
        return
    press(about_button)
    about = wait_for(lambda: find(app, "frame", "Об авторе"))
    check(about is not None, 'its action opens the window "Об авторе"')
    if about is None:
        return
    picture = find(about, "image", "Рисунок")
    check(picture is not None, 'the about window\'s picture is named "Рисунок"')
    if picture is not None:
        check(mentions(picture.description, ["дуб", "кот"]),
              f"and described: {picture.description!r}")
    ok = find(about, "push button", "OK")
    check(ok is not None, '"OK" is there')
    if ok is not None:
        press(ok)
        closed = wait_for(lambda: not about.getState().contains(pyatspi.STATE_SHOWING), 5)
        check(closed, '"OK" closes the about window')
    exit_button = find(main_window, "push button", "ВЫХОД")
    if exit_button is not None:
        press(exit_button)
        check(wait_for(lambda: process.poll() is not None, 20),
              '"ВЫХОД" ends the program')
        check(process.returncode == 0, f"with exit status 0: {process.returncode}")


if __name__ == "__main__":
    sys.exit(main())
