"""The installed program on one desktop, each started here on its own.

Usage: dbus-run-session -- python3 desktop_test.py DESKTOP BUILD_DIR BMP_TO_PPM X11_SCREENSHOT
DESKTOP is one of the rows of DESKTOPS below. The program is installed into a
scratch prefix with `cmake --install` and started by its launcher, as the
desktop entry does; the desktop's own session type tells Qt which platform to
use. On the desktop the program:
  - opens maximized, or fills its tile, with the scene drawn from the client
    area's top-left;
  - opens the about window modal over the main window: a click on "ПЕСНЯ"
    does nothing while it is open, and "OK" closes it;
  - walks the cat after "ПЕСНЯ": two screenshots differ on the walk track;
  - ends with status 0 when the desktop closes its main window, with no error
    box.
Pixels are checked wherever the desktop gives a screenshot; input goes
through the X server on X11 and through AT-SPI actions on Wayland, where no
client may click on another's window. LUKOMORYE_DESKTOP_SHOTS=DIR keeps a
screenshot with the about window open as DIR/DESKTOP.png.
"""
import ctypes
import glob
import json
import os
import pwd
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import Gio, GLib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_in_shots import find_oak, matched_fraction, read_ppm  # noqa: E402
from checks import check, failures, wait_for  # noqa: E402
from screen_reader import application, find, press  # noqa: E402

CAPTION = "У Лукоморья дуб зеленый..."
ABOUT_CAPTION = "Об авторе"
SCREEN = (1280, 800)
# Centres of the panel's buttons in the client area: panel at (168, 632).
BUTTONS = {"ОБ АВТОРЕ": (168 + 16 + 48, 632 + 16 + 20), "ПЕСНЯ": (168 + 128 + 36, 632 + 16 + 20)}
# The cat's walk track in the client area: every walking frame's box, clear of
# the house, the knights and the mermaid.
TRACK = (180, 380, 780, 506)  # left, top, right, bottom (exclusive)
# Right of the 1017-pixel-wide oak: the window's own colour.
WINDOW_COLOUR_AT = (1100, 300)
X11_SCREENSHOT = None  # the build's x11-screenshot, named on the command line
CONVERT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "imagemagick")

def run(*command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, timeout=60, **kwargs)


def end_with_parent():
    """The servers end with this test even when it dies without cleaning up
    (a library's fatal error aborts it): PR_SET_PDEATHSIG, SIGTERM."""
    ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGTERM)


class Session:
    """The display server, and a folder for its sockets and the shots."""

    def __init__(self, work):
        self.work = work
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        self.env["XDG_RUNTIME_DIR"] = os.path.join(work, "runtime")
        os.mkdir(self.env["XDG_RUNTIME_DIR"], 0o700)
        # Services the session bus starts on demand (the accessibility bus
        # above all) put their sockets in this runtime folder too, not in one
        # shared by every test running at the same time.
        Gio.bus_get_sync(Gio.BusType.SESSION).call_sync(
            "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "UpdateActivationEnvironment",
            GLib.Variant("(a{ss})", ({"XDG_RUNTIME_DIR": self.env["XDG_RUNTIME_DIR"]},)), None,
            Gio.DBusCallFlags.NONE, 10000, None)
        self.processes = []
        self.shots = 0

    def log_path(self, command):
        """Where what a command started by spawn prints goes."""
        return os.path.join(self.work, os.path.basename(command[0]) + ".log")

    def spawn(self, command, **kwargs):
        log = open(self.log_path(command), "w")
        process = subprocess.Popen(command, env=kwargs.pop("env", self.env), stdout=log,
                                   stderr=subprocess.STDOUT, preexec_fn=end_with_parent, **kwargs)
        self.processes.append(process)
        return process

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()

    def shot_path(self):
        self.shots += 1
        return os.path.join(self.work, f"shot{self.shots}")


class X11(Session):
    """Xvfb with a window manager; input and closing through the X server."""

    def __init__(self, work, wm):
        super().__init__(work)
        read_end, write_end = os.pipe()
        self.spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                    f"{SCREEN[0]}x{SCREEN[1]}x24", "-nolisten", "tcp"], pass_fds=[write_end])
        os.close(write_end)
        with os.fdopen(read_end) as display:
            self.env["DISPLAY"] = ":" + display.readline().strip()
        self.env["XDG_SESSION_TYPE"] = "x11"
        # A window manager announces itself on the root window once it manages
        # windows. One that gave up at once (it can lose a race for the new
        # display while the server is still setting up) is started again.
        said = []
        self.wm = self.spawn(wm)

        def managing():
            if "window id" in run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK",
                                  env=self.env).stdout:
                return True
            if self.wm.poll() is not None:
                said.append(open(self.log_path(wm)).read())
                self.wm = self.spawn(wm)
            return False

        if not wait_for(managing):
            said.append(open(self.log_path(wm)).read())
            raise RuntimeError(f"{wm[0]} did not start; it said:\n" + "".join(said))

    def window(self, caption, seconds=30):
        found = wait_for(lambda: run("xdotool", "search", "--onlyvisible", "--name",
                                     f"^{caption}$", env=self.env).stdout.split(), seconds)
        return found[0] if found else None

    def client_rect(self, window):
        info = run("xwininfo", "-id", window, env=self.env).stdout
        field = {}
        for line in info.splitlines():
            if ":" in line:
                name, value = line.strip().split(":", 1)
                field[name] = value.strip()
        return (int(field["Absolute upper-left X"]), int(field["Absolute upper-left Y"]),
                int(field["Width"]), int(field["Height"]))

    def frame_rect(self, window):
        x, y, w, h = self.client_rect(window)
        extents = run("xprop", "-id", window, "_NET_FRAME_EXTENTS", env=self.env).stdout
        if "=" not in extents:
            return x, y, w, h
        left, right, top, bottom = (int(v) for v in extents.split("=")[1].split(","))
        return x - left, y - top, w + left + right, h + top + bottom

    def maximized(self, window):
        state = run("xprop", "-id", window, "_NET_WM_STATE", env=self.env).stdout
        return "_NET_WM_STATE_MAXIMIZED_VERT" in state and "_NET_WM_STATE_MAXIMIZED_HORZ" in state

    def shoot(self):
        path = self.shot_path() + ".ppm"
        run(X11_SCREENSHOT, path, env=self.env, check=True)
        return path

    def click(self, window, x, y):
        run("xdotool", "mousemove", "--window", window, str(x), str(y), "click", "1",
            env=self.env, check=True)

    def close(self, window):
        run("wmctrl", "-i", "-c", window, env=self.env, check=True)

    def error_box(self):
        return run("xdotool", "search", "--onlyvisible", "--name", "^ORMI$",
                   env=self.env).stdout.strip() != ""


class Wayland(Session):
    """A headless compositor; input through AT-SPI."""

    def png_to_ppm(self, png):
        ppm = os.path.splitext(png)[0] + ".ppm"
        run(CONVERT, png, "-depth", "8", ppm, check=True)
        return ppm

    def wait_socket(self, name, process):
        path = os.path.join(self.env["XDG_RUNTIME_DIR"], name)
        if not wait_for(lambda: os.path.exists(path) or process.poll() is not None):
            raise RuntimeError(f"no {name}")
        if process.poll() is not None:
            raise RuntimeError(f"the compositor ended with status {process.returncode}")
        self.env["WAYLAND_DISPLAY"] = name
        self.env["XDG_SESSION_TYPE"] = "wayland"


class Weston(Wayland):
    def __init__(self, work):
        super().__init__(work)
        weston = self.spawn(["weston", "--backend=headless-backend.so", "--use-pixman", "--debug",
                             f"--width={SCREEN[0]}", f"--height={SCREEN[1]}",
                             "--socket=lukomorye", "--idle-time=0"])
        self.wait_socket("lukomorye", weston)

    def shoot(self):
        folder = self.shot_path()
        os.mkdir(folder)
        run("weston-screenshooter", cwd=folder, env=self.env, check=True)
        return self.png_to_ppm(glob.glob(os.path.join(folder, "*.png"))[0])

    def close(self, program):
        return False  # weston offers no way to close another client's window


class Sway(Wayland):
    """Sway refuses to run as root: then it runs as nobody, in a runtime
    folder of nobody's own."""

    def __init__(self, work):
        super().__init__(work)
        runtime = self.env["XDG_RUNTIME_DIR"]
        config = os.path.join(work, "sway.config")
        with open(config, "w") as f:
            f.write(f"output HEADLESS-1 mode {SCREEN[0]}x{SCREEN[1]}\n")
        command = ["sway", "-c", config]
        sway_env = dict(self.env, WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1",
                        WLR_RENDERER="pixman")
        if os.getuid() == 0:
            nobody = pwd.getpwnam("nobody")
            os.chmod(work, 0o755)
            os.chmod(config, 0o644)
            os.chown(runtime, nobody.pw_uid, nobody.pw_gid)
            command = ["runuser", "-u", "nobody", "--", "env", f"XDG_RUNTIME_DIR={runtime}",
                       "WLR_BACKENDS=headless", "WLR_LIBINPUT_NO_DEVICES=1",
                       "WLR_RENDERER=pixman", *command]
        sway = self.spawn(command, env=sway_env)
        sockets = wait_for(lambda: glob.glob(os.path.join(runtime, "wayland-[0-9]")) or
                           sway.poll() is not None)
        if not isinstance(sockets, list):
            raise RuntimeError("sway did not start")
        self.wait_socket(os.path.basename(sockets[0]), sway)
        self.env["SWAYSOCK"] = wait_for(lambda: glob.glob(os.path.join(runtime, "sway-ipc.*")))[0]

    def tree_node(self, name):
        tree = json.loads(run("swaymsg", "-t", "get_tree", env=self.env, check=True).stdout)
        stack = [tree]
        while stack:
            node = stack.pop()
            if node.get("name") == name and node.get("pid"):
                return node
            stack += node.get("nodes", []) + node.get("floating_nodes", [])
        return None

    def shoot(self):
        path = self.shot_path() + ".ppm"
        run("grim", "-t", "ppm", path, env=self.env, check=True)
        return path

    def close(self, program):
        run("swaymsg", f"[pid={program.pid}] kill", env=self.env, check=True)
        return True


class MutterWayland(Wayland):
    def __init__(self, work):
        super().__init__(work)
        mutter = self.spawn(["mutter", "--headless", "--wayland", "--no-x11", "--virtual-monitor",
                             f"{SCREEN[0]}x{SCREEN[1]}", "--wayland-display=lukomorye"])
        self.wait_socket("lukomorye", mutter)

    shoot = None  # mutter offers no screenshot of its own

    def close(self, program):
        """Alt+F4, mutter's own binding for closing the focused window, typed
        through its remote desktop service (a session lives as long as the
        connection that made it)."""
        bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        service = "org.gnome.Mutter.RemoteDesktop"
        path = bus.call_sync(service, "/org/gnome/Mutter/RemoteDesktop", service, "CreateSession",
                             None, None, Gio.DBusCallFlags.NONE, 10000, None).unpack()[0]

        def call(method, parameters=None):
            bus.call_sync(service, path, service + ".Session", method, parameters, None,
                          Gio.DBusCallFlags.NONE, 10000, None)

        call("Start")
        alt, f4 = 0xFFE9, 0xFFC1
        for keysym, pressed in ((alt, True), (f4, True), (f4, False), (alt, False)):
            call("NotifyKeyboardKeysym", GLib.Variant("(ub)", (keysym, pressed)))
        call("Stop")
        return True


# --- what every desktop is checked for ------------------------------------

def track(shot, origin):
    width, _, rows = shot
    left, top, right, bottom = TRACK
    x0 = origin[0] + left
    return [rows[origin[1] + y][x0 * 3:(origin[0] + right) * 3] for y in range(top, bottom)]


def check_scene(shot, oak, origin, size, what):
    """The oak drawn at the client area's top-left, and the window's colour
    out to the client area's far corner, when the client area is known."""
    place = find_oak(oak, shot)
    check(place is not None, f"{what}: the oak is on the screen")
    if place is None:
        return
    fraction = matched_fraction(oak, shot, *place)
    check(fraction >= 0.85, f"{what}: {fraction:.0%} of the oak as drawn, at {place}")
    if origin is None:
        return
    check(place == origin, f"{what}: the oak at the client area's top-left {origin}")
    rows = shot[2]

    def pixel(x, y):
        return rows[origin[1] + y][(origin[0] + x) * 3:(origin[0] + x + 1) * 3]

    colour = pixel(*WINDOW_COLOUR_AT)
    corner = pixel(size[0] - 2, size[1] - 2)
    check(corner == colour, f"{what}: the window's colour out to its far corner {size}")


def scene_shot(session, oak):
    """A screenshot once the scene is drawn (a window is shown before it is
    painted), or the last one taken."""
    shots = []

    def shot_with_oak():
        shots.append(read_ppm(session.shoot()))
        return shots[-1] if find_oak(oak, shots[-1]) else None

    return wait_for(shot_with_oak, 20) or shots[-1]


def showing(acc):
    return acc is not None and acc.getState().contains(pyatspi.STATE_SHOWING)


def test_x11(session, program, oak):
    main = session.window(CAPTION)
    if not check(main is not None, "the main window is shown"):
        return
    check(wait_for(lambda: session.maximized(main)), "it opens maximized")
    x, y, width, height = session.client_rect(main)
    check((width, height) != (1032, 746) and width >= SCREEN[0] - 16,
          f"its client area fills the screen's width: {width} x {height}")
    before = scene_shot(session, oak)
    check_scene(before, oak, (x, y), (width, height), "maximized")
    # A person sees the sitting cat; nothing walks yet.
    check(track(read_ppm(session.shoot()), (x, y)) == track(before, (x, y)),
          "the cat sits still before any command")

    session.click(main, *BUTTONS["ОБ АВТОРЕ"])
    about = session.window(ABOUT_CAPTION)
    if not check(about is not None, "ОБ АВТОРЕ opens the about window"):
        return
    frame = session.frame_rect(about)
    print(f"      the about window's frame: {frame}")
    ax, ay, _, _ = session.client_rect(about)
    wait_for(lambda: read_ppm(session.shoot())[2][ay + 1][ax * 3:ax * 3 + 3] != bytes(3), 5)
    keep_shot(session.shoot())
    session.click(main, *BUTTONS["ПЕСНЯ"])  # blocked while the about window is open
    time.sleep(2.5)  # three walk steps' time: a walk would show
    ok = session.window(ABOUT_CAPTION, 1)
    check(ok is not None, "the about window stays open after a click on the main window")
    session.click(about, 168 + 60, 80 + 20)
    check(wait_for(lambda: session.window(ABOUT_CAPTION, 0) is None, 10), "OK closes it")
    after = read_ppm(session.shoot())
    check(track(after, (x, y)) == track(before, (x, y)),
          "the click on ПЕСНЯ made while it was open started no walk")

    session.click(main, *BUTTONS["ПЕСНЯ"])
    moved = wait_for(lambda: track(read_ppm(session.shoot()), (x, y)) != track(after, (x, y)), 15)
    check(moved, "after ПЕСНЯ the cat walks: the track differs between two shots")
    check(not session.error_box(), "no error box")
    session.close(main)


def test_wayland(session, program, oak):
    app = wait_for(lambda: application("ORMI"))
    if not check(app is not None, 'the application "ORMI" is on the accessibility bus'):
        return
    main = wait_for(lambda: find(app, "frame", CAPTION))
    if not check(main is not None, "the main window is shown"):
        return
    sway = isinstance(session, Sway)

    def size():
        extents = main.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        return extents.width, extents.height

    # Tiled on sway, maximized elsewhere: as wide as the screen, less the
    # borders of sway's frame or of the frame Qt draws itself.
    wide = wait_for(lambda: size()[0] >= SCREEN[0] - 16)
    check(wide, f"it opens {'tiled' if sway else 'maximized'}: client area {size()}")
    buttons = {name: find(main, "push button", name) for name in ("ОБ АВТОРЕ", "ПЕСНЯ")}
    if not check(all(buttons.values()), "its buttons are there"):
        return
    origin = None
    if sway:
        node = wait_for(lambda: session.tree_node(CAPTION))
        rect, inner = node["rect"], node["window_rect"]
        origin = (rect["x"] + inner["x"], rect["y"] + inner["y"])
        check(size() == (inner["width"], inner["height"]),
              f"it fills its tile {inner['width']} x {inner['height']}")
    before = None
    if session.shoot is not None:
        before = scene_shot(session, oak)
        check_scene(before, oak, origin, size(), "on the screen")
        if origin is None:
            place = find_oak(oak, before)
            origin = place
            check(place is not None and place[0] <= 8 and place[1] <= 100,
                  f"the scene from the window's top-left, inside its frame: {place}")

    press(buttons["ОБ АВТОРЕ"])
    about = wait_for(lambda: (lambda a: a if showing(a) else None)(find(app, "frame", ABOUT_CAPTION)))
    if not check(about is not None, "ОБ АВТОРЕ opens the about window"):
        return
    if sway:
        node = wait_for(lambda: session.tree_node(ABOUT_CAPTION))
        print(f"      the about window's place: {node['rect'] if node else None}")
    if session.shoot is not None:
        time.sleep(1)  # only for the kept picture: the about window painted
        keep_shot(session.shoot())
    ok = find(about, "push button", "OK")
    check(ok is not None, '"OK" is there')
    press(ok)
    check(wait_for(lambda: not showing(about), 10), "OK closes it")

    press(buttons["ПЕСНЯ"])
    if before is not None and origin is not None:
        moved = wait_for(lambda: track(read_ppm(session.shoot()), origin) != track(before, origin),
                         15)
        check(moved, "after ПЕСНЯ the cat walks: the track differs between two shots")
    check(find(app, "dialog", "ORMI") is None and find(app, "frame", "ORMI") is None,
          "no error box")
    if not session.close(program):
        print("      (this compositor offers no way to close another client's window:"
              " ВЫХОД ends the program instead)")
        press(find(main, "push button", "ВЫХОД"))


def keep_shot(ppm):
    folder = os.environ.get("LUKOMORYE_DESKTOP_SHOTS")
    if folder:
        run(CONVERT, ppm, os.path.join(folder, f"{sys.argv[1]}.png"), check=True)


DESKTOPS = {
    "openbox": lambda work: X11(work, ["openbox"]),
    "xfwm4": lambda work: X11(work, ["xfwm4", "--replace", "--compositor=off"]),
    "mutter-x11": lambda work: X11(work, ["mutter", "--x11", "--replace", "--sm-disable"]),
    "weston": Weston,
    "sway": Sway,
    "mutter-wayland": MutterWayland,
}


def main():
    global X11_SCREENSHOT
    desktop, build, bmp_to_ppm = sys.argv[1], os.path.abspath(sys.argv[2]), sys.argv[3]
    X11_SCREENSHOT = sys.argv[4]
    work = tempfile.mkdtemp()
    session = None
    program = None
    try:
        prefix = os.path.join(work, "prefix")
        run("cmake", "--install", build, "--prefix", prefix, check=True)
        oak_ppm = os.path.join(work, "oak.ppm")
        with open(oak_ppm, "wb") as f:
            subprocess.run([bmp_to_ppm, os.path.join(build, "pictures", "oak.bmp")], stdout=f,
                           check=True)
        oak = read_ppm(oak_ppm)
        session = DESKTOPS[desktop](work)
        # The accessibility bus and its registry are started on demand; up
        # before the program, they are there when it looks for them.
        check(wait_for(lambda: pyatspi.Registry.getDesktop(0) is not None),
              "the accessibility registry is up")
        env = dict(session.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        program = session.spawn([os.path.join(prefix, "bin", "lukomorye")], env=env,
                                cwd=work)
        (test_x11 if isinstance(session, X11) else test_wayland)(session, program, oak)
        try:
            status = program.wait(15)
        except subprocess.TimeoutExpired:
            status = None
        check(status == 0, f"the program ends with status 0: {status}")
    finally:
        if session is not None:
            session.stop()
            log = session.log_path(["lukomorye"])
            if os.path.exists(log) and os.path.getsize(log) and failures:
                print("the program said:\n" + open(log).read())
        shutil.rmtree(work, ignore_errors=True)
    print(f"{len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
