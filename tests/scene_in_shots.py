"""Finds the oak picture in screenshots and checks that the scene moves.

Usage: scene_in_shots.py OAK.ppm SHOT.ppm [LATER_SHOT.ppm]

With one shot: exit 0 when the oak is drawn in it, 1 when not. With two: also
that the scene's area differs between them (the house, the knights and the
mermaid move). Prints where the oak stands. Binary PPMs (P6, maxval 255) only.
"""
import sys

# Row 50 of the oak shows sky, clouds and the crown, above every sprite.
PROBE_ROW = 50
# The panel covers the oak's last row; sprites cover part of the rest.
MIN_MATCHED = 0.85
MIN_MOVED_PIXELS = 100


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit(f"{path}: not a binary PPM with maxval 255")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos + 1:pos + 1 + width * height * 3]
    rows = [pixels[y * width * 3:(y + 1) * width * 3] for y in range(height)]
    return width, height, rows


def find_oak(oak, shot):
    oak_width, _, oak_rows = oak
    probe = oak_rows[PROBE_ROW]
    for y, row in enumerate(shot[2]):
        x = row.find(probe)
        while x >= 0 and x % 3 != 0:
            x = row.find(probe, x + 1)
        if x >= 0:
            return x // 3, y - PROBE_ROW
    return None


def matched_fraction(oak, shot, left, top):
    oak_width, oak_height, oak_rows = oak
    matched = 0
    for y in range(oak_height):
        if not 0 <= top + y < shot[1]:
            continue
        row = shot[2][top + y][left * 3:(left + oak_width) * 3]
        want = oak_rows[y]
        matched += sum(1 for x in range(0, min(len(row), len(want)), 3)
                       if row[x:x + 3] == want[x:x + 3])
    return matched / (oak_width * oak_height)


def main():
    oak = read_ppm(sys.argv[1])
    shots = [read_ppm(path) for path in sys.argv[2:]]
    place = find_oak(oak, shots[0])
    if place is None:
        print("the oak is not on the screen")
        return 1
    left, top = place
    fraction = matched_fraction(oak, shots[0], left, top)
    print(f"oak at ({left}, {top}), {fraction:.1%} of its pixels as drawn")
    if fraction < MIN_MATCHED:
        print(f"fewer than {MIN_MATCHED:.0%} of the oak's pixels match")
        return 1
    if len(shots) > 1:
        oak_width, oak_height, _ = oak
        moved = 0
        for y in range(top, top + oak_height):
            a = shots[0][2][y][left * 3:(left + oak_width) * 3]
            b = shots[1][2][y][left * 3:(left + oak_width) * 3]
            moved += sum(1 for x in range(0, len(a), 3) if a[x:x + 3] != b[x:x + 3])
        print(f"{moved} pixels of the scene changed between the shots")
        if moved < MIN_MOVED_PIXELS:
            print("the scene does not move")
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
