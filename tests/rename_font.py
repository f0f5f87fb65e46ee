#!/usr/bin/env python3
"""Writes a copy of a font file that claims another family, as a user's own
copy of a design font would: every family and full name says FAMILY.

    rename_font.py SOURCE FAMILY OUTPUT
"""

import sys

from fontTools.ttLib import TTFont

FAMILY_NAMES = (1, 4, 16)  # family, full name, typographic family
POSTSCRIPT_NAME = 6

source, family, output = sys.argv[1:]
font = TTFont(source)
for record in font["name"].names:
    if record.nameID in FAMILY_NAMES:
        record.string = family
    elif record.nameID == POSTSCRIPT_NAME:
        record.string = family.replace(" ", "")
font.save(output)
