"""What the tests that read the program through AT-SPI, as a screen reader
does, share: finding the application and its controls, and pressing them."""
import pyatspi
from gi.repository import Atspi

# A program under the sanitizers, among many tests at once, can take longer than
# AT-SPI's 0.8 s to answer a call; a call that times out reads as an interface
# the control does not have.
Atspi.set_timeout(10000, 15000)


def children(acc):
    return [acc.getChildAtIndex(i) for i in range(acc.childCount)]


def descendants(acc):
    for child in children(acc):
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find(root, role, name):
    """The first control under root with that role and name, or None."""
    for acc in descendants(root):
        if acc.getRoleName() == role and acc.name == name:
            return acc
    return None


def application(name):
    for app in children(pyatspi.Registry.getDesktop(0)):
        if app is not None and app.name == name:
            return app
    return None


def press(acc):
    action = acc.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index("Press") if "Press" in names else 0)
