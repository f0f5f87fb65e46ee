"""encoders_test.py BMP_TO_PPM QT_BMP

Writes one known picture of forty colours with every bitmap writer Debian
packages, at three sizes, and decodes each file with bmp-to-ppm. A file must
decode to the picture exactly; where the format holds fewer colours, to the
writer's own reading of the same file (palettes of 16 or 2 colours, grey) or
to within one quantisation step of each channel (16-bit pixels). A writer that
is missing fails its rows. Every file is checked to be the kind the row names,
so that a writer changing its defaults shows here.
"""

import concurrent.futures
import io
import math
import os
import struct
import subprocess
import sys
import tempfile

from PIL import Image

BMP_TO_PPM, QT_BMP = sys.argv[1:3]
PYTHON = sys.executable
# ImageMagick by its ordinary name on PATH, looked up once; a missing one fails its rows.
IM = subprocess.run([os.path.join(os.path.dirname(os.path.abspath(__file__)), "imagemagick"),
                     "--path"], capture_output=True, text=True).stdout.strip() or "imagemagick"
REFUSAL = "Bitmap image is not valid"

# Odd, even but not a multiple of 4, and a multiple of 4 wide.
SIZES = [(77, 33), (254, 128), (64, 16)]

# Forty colours spread over the cube.
COLOURS = [((i * 53) % 256, (i * 97 + 40) % 256, (i * 151 + 90) % 256) for i in range(40)]


def source_picture(width, height):
    """Bands three pixels wide and two high, the colour moving on by seven each band row."""
    rows = bytearray()
    for y in range(height):
        for x in range(width):
            rows += bytes(COLOURS[(x // 3 + (y // 2) * 7) % 40])
    return b"P6\n%d %d\n255\n" % (width, height) + bytes(rows)


PIL_SAVE = """
import sys
from PIL import Image
mode, src, out = sys.argv[1:]
image = Image.open(src)
if mode == "P":
    image = image.convert("P", palette=Image.ADAPTIVE, colors=256)
else:
    image = image.convert(mode)
image.save(out, "BMP")
"""
PIL_LOAD = """
import sys
from PIL import Image
Image.open(sys.argv[1]).convert("RGB").save(sys.stdout.buffer, "PPM")
"""

# How each writer's own reader turns a bitmap into a portable anymap on stdout.
READERS = {
    "im": [IM, "{bmp}", "-depth", "8", "ppm:-"],
    "gm": ["gm", "convert", "{bmp}", "-depth", "8", "ppm:-"],
    "netpbm": ["bmptopnm", "{bmp}"],
    "pil": [PYTHON, "-c", PIL_LOAD, "{bmp}"],
    "qt": [QT_BMP, "load", "{bmp}"],
}

# Inputs: the picture itself, or netpbm's reductions of it for the writers that
# take only as many colours as the depth holds.
INPUTS = {
    "src": None,
    "q16": ["pnmquant", "16", "{src}"],
    "q2": ["pnmquant", "2", "{src}"],
    "grey": ["ppmtopgm", "{src}"],
}

EXACT = ("exact",)
REFUSED = ("refused",)


def own(reader):
    return ("own", reader)


def steps(red, green, blue):
    """Within one quantisation step of channels of these many bits."""
    return ("steps", (red, green, blue))


# ImageMagick's and GraphicsMagick's variants: name, options, expectation, and
# (header size, bits, compression) as each of BMP, BMP2 and BMP3 writes it, or
# None where that writer has no such variant.
IM_VARIANTS = [
    ("24-bit", ["-type", "TrueColor"], EXACT,
     ((124, 24, 0), (12, 24, 0), (40, 24, 0))),
    ("palette", ["-type", "Palette"], EXACT,
     ((124, 8, 1), (12, 8, 0), (40, 8, 1))),
    ("palette uncompressed", ["-type", "Palette", "-compress", "None"], EXACT,
     ((124, 8, 0), (12, 8, 0), (40, 8, 0))),
    ("16 colours, 4-bit", ["-colors", "16", "-type", "Palette"], own("im"),
     ((124, 4, 0), (12, 4, 0), (40, 4, 0))),
    ("16 colours, -compress RLE", ["-colors", "16", "-type", "Palette", "-compress", "RLE"],
     own("im"), ((124, 8, 1), None, (40, 8, 1))),
    ("bilevel", ["-type", "Bilevel"], own("im"),
     ((108, 1, 0), (12, 1, 0), (40, 1, 0))),
    ("grayscale", ["-type", "Grayscale"], own("im"),
     ((108, 24, 0), (12, 24, 0), (40, 24, 0))),
    ("32-bit with alpha", ["-alpha", "on"], EXACT,
     ((124, 32, 3), None, None)),
    ("32-bit with alpha", ["-alpha", "on", "-define", "bmp3:alpha=true"], EXACT,
     (None, None, (40, 32, 0))),
]
GM_VARIANTS = [
    ("24-bit", ["-type", "TrueColor"], EXACT,
     ((40, 24, 0), (12, 24, 0), (40, 24, 0))),
    ("palette", ["-type", "Palette"], EXACT,
     ((40, 8, 1), (12, 8, 0), (40, 8, 1))),
    ("palette uncompressed", ["-type", "Palette", "-compress", "None"], EXACT,
     ((40, 8, 0), (12, 8, 0), (40, 8, 0))),
    ("16 colours, 4-bit", ["-colors", "16", "-type", "Palette"], own("gm"),
     ((40, 4, 0), (12, 4, 0), (40, 4, 0))),
    ("bilevel", ["-type", "Bilevel"], own("gm"),
     ((40, 1, 0), (12, 1, 0), (40, 1, 0))),
    ("32-bit with alpha", ["-type", "TrueColorMatte"], EXACT,
     ((108, 32, 3), None, None)),
]


def rows():
    """(name, input, writer command, (header size, bits, compression), expectation)."""
    table = []
    for writer, convert, variants in (("ImageMagick", [IM], IM_VARIANTS),
                                      ("GraphicsMagick", ["gm", "convert"], GM_VARIANTS)):
        for kind, options, expect, headers in variants:
            for fmt, header in zip(("BMP", "BMP2", "BMP3"), headers):
                if header:
                    table.append((f"{writer} {fmt} {kind}", "src",
                                  [*convert, "{src}", *options, fmt + ":{out}"], header, expect))
    # The four subtypes ImageMagick 6.9.11 knows (it ignores any other name);
    # the ARGB ones only for a picture with an alpha channel.
    subtypes = {
        "RGB565": ([], steps(5, 6, 5)),
        "RGB555": ([], steps(5, 5, 5)),
        "ARGB4444": (["-alpha", "on"], steps(4, 4, 4)),
        "ARGB1555": (["-alpha", "on"], steps(5, 5, 5)),
    }
    for subtype, (options, tolerance) in subtypes.items():
        define = ["-define", "bmp:subtype=" + subtype]
        table.append((f"ImageMagick BMP subtype {subtype}", "src",
                      [IM, "{src}", *options, *define, "BMP:{out}"], (124, 16, 3), tolerance))
        # BMP2 puts 16-bit pixels in an OS/2 1.x header, which has neither that
        # depth nor masks; BMP3 says BI_BITFIELDS but writes no masks, and
        # ImageMagick reads those back wrong itself. We refuse both.
        table.append((f"ImageMagick BMP2 subtype {subtype}", "src",
                      [IM, "{src}", *options, *define, "BMP2:{out}"], (12, 16, 0), REFUSED))
        table.append((f"ImageMagick BMP3 subtype {subtype}", "src",
                      [IM, "{src}", *options, *define, "BMP3:{out}"], (40, 16, 3), REFUSED))

    netpbm_depths = {1: ("q2", own("netpbm")), 4: ("q16", own("netpbm")),
                     8: ("src", EXACT), 24: ("src", EXACT)}
    for flag, header_size in (("-windows", 40), ("-os2", 12)):
        for bits, (source, expect) in netpbm_depths.items():
            table.append((f"netpbm ppmtobmp {flag} -bpp {bits}", source,
                          ["ppmtobmp", flag, f"-bpp={bits}", "{src}"],
                          (header_size, bits, 0), expect))
        table.append((f"netpbm ppmtobmp {flag} grey", "grey",
                      ["ppmtobmp", flag, "{src}"], (header_size, 8, 0), own("netpbm")))

    for mode, bits, expect in (("1", 1, own("pil")), ("L", 8, own("pil")), ("P", 8, EXACT),
                               ("RGB", 24, EXACT), ("RGBA", 32, EXACT)):
        table.append((f"Pillow mode {mode}", "src",
                      [PYTHON, "-c", PIL_SAVE, mode, "{src}", "{out}"], (40, bits, 0), expect))

    for name, source, fmt, bits, expect in (
            ("24-bit", "src", "rgb32", 24, EXACT),
            ("palette", "src", "indexed8", 8, EXACT),
            ("16 colours, 4-bit", "q16", "indexed8", 4, own("qt")),
            ("mono", "src", "mono", 1, own("qt")),
            ("grayscale", "src", "grayscale8", 8, own("qt"))):
        table.append((f"Qt {name}", source, [QT_BMP, "save", fmt, "{src}", "{out}"],
                      (40, bits, 0), expect))
    return table


def run(command, **fields):
    """Runs a command with its {fields} filled in; returns its stdout."""
    argv = [part.format(**fields) for part in command]
    result = subprocess.run(argv, capture_output=True, check=False)
    if result.returncode != 0:
        raise RuntimeError(f"{' '.join(argv[:2])}... exited {result.returncode}: "
                           f"{result.stderr.decode(errors='replace').strip()[:300]}")
    return result.stdout


def pixels(anymap):
    image = Image.open(io.BytesIO(anymap))
    return image.size, image.convert("RGB").tobytes()


def header(path):
    data = open(path, "rb").read()
    size = struct.unpack_from("<I", data, 14)[0]
    if size == 12:
        return size, struct.unpack_from("<H", data, 24)[0], 0
    bits, compression = struct.unpack_from("<HI", data, 28)
    return size, bits, compression


def check(expect, ours, bmp, source_pixels):
    """Returns what is wrong with our decoding, or None."""
    kind = expect[0]
    if kind == "refused":
        if ours.returncode == 0:
            return "decoded a file that must be refused"
        message = ours.stderr.decode(errors="replace").strip()
        return None if message == REFUSAL else f"refused with {message!r}"
    if ours.returncode != 0:
        return f"bmp-to-ppm failed: {ours.stderr.decode(errors='replace').strip()}"
    size, got = pixels(ours.stdout)
    if kind == "own":
        want_size, want = pixels(run(READERS[expect[1]], bmp=bmp))
    else:
        want_size, want = source_pixels
    if size != want_size:
        return f"size {size}, expected {want_size}"
    if kind in ("exact", "own"):
        wrong = [i for i in range(0, len(got), 3) if got[i:i + 3] != want[i:i + 3]]
        if wrong:
            i = wrong[0]
            return (f"{len(wrong)} pixels differ; first at {i // 3 % size[0]},{i // 3 // size[0]}: "
                    f"{tuple(got[i:i + 3])}, expected {tuple(want[i:i + 3])}")
        return None
    limits = [255 / ((1 << bits) - 1) for bits in expect[1]]
    for i, (a, b) in enumerate(zip(got, want)):
        if abs(a - b) > limits[i % 3]:
            return (f"channel {'RGB'[i % 3]} of pixel {i // 3}: {a}, expected {b} "
                    f"within {math.floor(limits[i % 3])}")
    return None


def write_and_decode(work, inputs, source_pixels, size, number, row):
    """Returns what is wrong with one writer's file, or None."""
    name, source, command, want_header, expect = row
    bmp = os.path.join(work, f"{number}-{size[0]}x{size[1]}.bmp")
    try:
        written = run(command, src=inputs[source], out=bmp)
        if "{out}" not in " ".join(command):
            with open(bmp, "wb") as out:
                out.write(written)
        got_header = header(bmp)
        if got_header != want_header:
            return (f"writer gave header size, bits, compression {got_header}, "
                    f"expected {want_header}")
        ours = subprocess.run([BMP_TO_PPM, bmp], capture_output=True, check=False)
        return check(expect, ours, bmp, source_pixels)
    except (OSError, RuntimeError) as error:
        return str(error)


def main():
    table = rows()
    failures = 0
    with tempfile.TemporaryDirectory() as work, \
            concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
        for width, height in SIZES:
            src = os.path.join(work, f"src-{width}x{height}.ppm")
            picture = source_picture(width, height)
            with open(src, "wb") as out:
                out.write(picture)
            inputs = {"src": src}
            for name, command in INPUTS.items():
                if command:
                    inputs[name] = os.path.join(work, f"{name}-{width}x{height}.pnm")
                    with open(inputs[name], "wb") as out:
                        out.write(run(command, src=src))
            source_pixels = pixels(picture)
            problems = pool.map(
                lambda numbered: write_and_decode(work, inputs, source_pixels, (width, height),
                                                  *numbered),
                enumerate(table))
            for row, problem in zip(table, problems):
                label = f"{row[0]}, {width} x {height}"
                if problem:
                    failures += 1
                    print(f"FAIL {label}: {problem}")
                else:
                    print(f"ok   {label}{' (refused)' if row[4] == REFUSED else ''}")
    total = len(table) * len(SIZES)
    print(f"{total - failures} of {total} files right")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
