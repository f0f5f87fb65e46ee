"""The design's windows as the tests of every front-end read them
(design_literals.json), with the page's element ids."""
import json
from pathlib import Path

DESIGN = json.loads((Path(__file__).resolve().parent / "design_literals.json").read_text())


def page_id(name, about=False):
    """The page's element id for a control: the about window's are prefixed."""
    return f"Form4{name}" if about else name


# The panel's buttons and field: page id, caption, place in the panel.
PANEL = [(c["name"], c.get("caption"), tuple(c["place"]))
         for c in DESIGN["panel_controls"] if c["kind"] != "label"]
PANEL_PLACE = tuple(DESIGN["panel"]["place"])
# The about window's outer place and size, and its controls: page id,
# caption, place in its client area.
FORM4 = tuple(DESIGN["about_window"]["bounds"])
ABOUT = [(page_id(c["name"], about=True), c.get("caption"), tuple(c["place"]))
         for c in DESIGN["about_controls"]]
# The page's focus goes to the field's entry.
TAB_ORDER = [name + "Edit" if name == "SpinEdit1" else name for name in DESIGN["tab_order"]]
