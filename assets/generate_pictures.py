#!/usr/bin/env python3
"""Draw the calculator's pictures.

Writes, next to this script:
  backdrop.bmp              640x480, 8 bpp, 65 colours: blue sky with cumulus clouds
  portrait.bmp              185x239, 24 bpp: painted head-and-shoulders portrait
  window-icon.ico           32x32, 16 colours with a mask: pocket calculator
  window-icon.dib           the icon's image alone (the .ico without its 22-byte
                            header), which calculator.rc stores as icon 30001
  dialog-icon.ico           32x32, 16 colours with a mask: blue "i" information sign
  calculator-32.png         32x32 RGBA copy of the window icon for icon themes, and
  calculator-64.png         the same enlarged 2x and 4x, every pixel a square block
  calculator-128.png        (software centres list no icon smaller than 48x48)

Everything is computed from fixed numbers, so every run gives the same bytes.
The output files are committed, so building the program never needs this script.
"""

import math
import os
import random
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# --------------------------------------------------------------------------
# Shared raster and file-format helpers.  Rasters are lists of rows, top row
# first; a row holds palette indices or (r, g, b) tuples.


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def scale(c, k):
    return tuple(x * k for x in c)


# 4x4 ordered-dither thresholds in (0, 1).
BAYER = [[(v + 0.5) / 16 for v in row]
         for row in ((0, 8, 2, 10), (12, 4, 14, 6), (3, 11, 1, 9), (15, 7, 13, 5))]


def pack_rows(rows, bpp):
    """DIB pixel data: bottom row first, each row padded to 4 bytes."""
    out = bytearray()
    for row in reversed(rows):
        if bpp == 24:
            data = b"".join(bytes((b, g, r)) for r, g, b in row)
        elif bpp == 8:
            data = bytes(row)
        elif bpp == 4:
            data = bytes((row[i] << 4) | row[i + 1] for i in range(0, len(row), 2))
        else:  # 1 bpp
            data = bytes(sum(bit << (7 - j) for j, bit in enumerate(row[i:i + 8]))
                         for i in range(0, len(row), 8))
        out += data + b"\0" * (-len(data) % 4)
    return bytes(out)


def info_header(width, height, bpp, image_size, colours):
    # BITMAPINFOHEADER, BI_RGB, 72 dpi.
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bpp, 0,
                       image_size, 2835, 2835, colours, 0)


def palette_bytes(palette):
    return b"".join(bytes((b, g, r, 0)) for r, g, b in palette)


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def write_bmp(name, rows, bpp, palette=()):
    pixels = pack_rows(rows, bpp)
    head = info_header(len(rows[0]), len(rows), bpp, len(pixels), len(palette))
    offset = 14 + len(head) + 4 * len(palette)
    write(name, struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
          + head + palette_bytes(palette) + pixels)


def icon_image(rows, mask, palette):
    """One 32x32 4-bpp icon image: XOR bitmap plus AND mask (1 = transparent)."""
    xor, and_ = pack_rows(rows, 4), pack_rows(mask, 1)
    return (info_header(32, 64, 4, len(xor) + len(and_), 16)
            + palette_bytes(palette) + xor + and_)


def write_ico(name, dib):
    write(name, struct.pack("<HHH", 0, 1, 1)
          + struct.pack("<BBBBHHII", 32, 32, 16, 0, 1, 4, len(dib), 22) + dib)


def write_png(name, rgba_rows):
    def chunk(tag, data):
        return (struct.pack(">I", len(data)) + tag + data
                + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF))
    raw = b"".join(b"\0" + bytes(v for px in row for v in px) for row in rgba_rows)
    ihdr = struct.pack(">IIBBBBB", len(rgba_rows[0]), len(rgba_rows), 8, 6, 0, 0, 0)
    write(name, b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr)
          + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# --------------------------------------------------------------------------
# Backdrop: 40 sky blues (indices 0-39, zenith to horizon) and 25 cloud
# shades (indices 40-64, shadow to sunlit white).

SKY_LEVELS, CLOUD_LEVELS = 40, 25
SKY_TOP, SKY_HORIZON = (84, 142, 210), (208, 228, 244)
CLOUD_SHADOW, CLOUD_LIT = (158, 176, 202), (255, 255, 255)

# Each cloud: centre x, flat base y, width, height.  The first two sit in the
# top-left corner that the small dialogs show.
CLOUDS = [(84, 70, 150, 54), (204, 126, 124, 46), (365, 234, 170, 66),
          (545, 112, 190, 80), (130, 338, 210, 70), (475, 386, 220, 52),
          (300, 452, 210, 38)]


def cloud_puffs(number, cx, base, width, height):
    """Spheres for one cumulus: big masses on the flat base, each sprouting
    smaller bulges on its upper side, which sprout smaller ones again."""
    rng = random.Random(1000 + number)
    puffs = []
    count = max(4, round(width / (0.45 * height)))
    for i in range(count):
        f = (i + 0.5) / count
        r = height * (0.1 + 0.4 * math.sin(math.pi * f)) * rng.uniform(0.9, 1.1)
        puffs.append((cx + (f - 0.5) * width * 0.85, base - r * 0.7, r))
    grown = puffs
    for level in range(2):
        children = []
        for x, y, r in grown:
            for _ in range(2 - level):
                angle = rng.uniform(-2.6, -0.55)  # upper side only
                children.append((x + math.cos(angle) * r * 0.7, y + math.sin(angle) * r * 0.7,
                                 r * rng.uniform(0.4, 0.6)))
        puffs += children
        grown = children
    # Higher (further back) puffs first, so the lower ones overlap them.
    return sorted(puffs, key=lambda p: p[1])


def backdrop():
    w, h = 640, 480
    palette = [tuple(round(v) for v in mix(a, b, i / (n - 1)))
               for a, b, n in ((SKY_TOP, SKY_HORIZON, SKY_LEVELS),
                               (CLOUD_SHADOW, CLOUD_LIT, CLOUD_LEVELS)) for i in range(n)]

    # Composite the puffs (premultiplied shade plus coverage), back to front.
    alpha = [[0.0] * w for _ in range(h)]
    shade = [[0.0] * w for _ in range(h)]
    lx, ly, lz = -0.36, -0.82, 0.45  # sun high on the left
    for number, (cx, base, width, height) in enumerate(CLOUDS):
        top = base - height
        for px, py, r in cloud_puffs(number, cx, base, width, height):
            for y in range(max(0, int(py - r)), min(h, int(min(py + r, base + 3)) + 1)):
                v = (y + 0.5 - py) / r
                depth = clamp((y + 0.5 - top) / height)
                base_fade = clamp((base - y) / 3.0 + 0.5)
                for x in range(max(0, int(px - r)), min(w, int(px + r) + 1)):
                    u = (x + 0.5 - px) / r
                    d2 = u * u + v * v
                    if d2 >= 1.0:
                        continue
                    a = clamp((1.0 - math.sqrt(d2)) * r / 3.0) * base_fade
                    nz = math.sqrt(1.0 - d2)
                    lit = clamp(0.5 + 0.5 * (lx * u + ly * v + lz * nz))
                    s = clamp(0.3 + 0.45 * lit + 0.4 * (1.0 - depth) ** 1.5)
                    alpha[y][x] = alpha[y][x] * (1 - a) + a
                    shade[y][x] = shade[y][x] * (1 - a) + s * a

    rows = []
    for y in range(h):
        sky = (y / (h - 1)) ** 1.25
        row = []
        for x in range(w):
            t = BAYER[y & 3][x & 3]
            level = (sky * 0.93 + 0.07 * x / w) * (SKY_LEVELS - 1)
            a = alpha[y][x]
            if a < 0.03:
                row.append(min(SKY_LEVELS - 1, int(level + t)))
                continue
            cloud = shade[y][x] / a * (CLOUD_LEVELS - 1)
            if a > 0.97:
                row.append(SKY_LEVELS + min(CLOUD_LEVELS - 1, int(cloud + t)))
                continue
            # Soft rim: the palette entry nearest to cloud blended over sky.
            want = mix(mix(SKY_TOP, SKY_HORIZON, level / (SKY_LEVELS - 1)),
                       mix(CLOUD_SHADOW, CLOUD_LIT, cloud / (CLOUD_LEVELS - 1)), a)
            row.append(min(range(len(palette)), key=lambda i: sum(
                (p - q) ** 2 for p, q in zip(palette[i], want))))
        rows.append(row)
    write_bmp("backdrop.bmp", rows, 8, palette)


# --------------------------------------------------------------------------
# Portrait: a scene function evaluated at 3x3 samples per pixel.

SKIN, HAIR = (236, 190, 160), (104, 62, 40)
TOP, GOLD = (118, 66, 96), (226, 184, 96)
IRIS = (88, 112, 84)
FACE_X, FACE_Y, FACE_RX, FACE_RY = 92.5, 100.0, 36.0, 49.0
EYE_Y, EYE_DX = FACE_Y - 2.0, 15.0
NECKLINE_Y, PARTING_X = 192.0, 74.0


def glow(x, y, cx, cy, rx, ry):
    return math.exp(-(((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2))


def lit_by(u, v):
    """Lambert term for a unit ellipsoid lit from the upper left."""
    nz = math.sqrt(max(0.0, 1.0 - u * u - v * v))
    return clamp(-0.45 * u - 0.35 * v + 0.82 * nz)


def skin_colour(lit):
    return mix(mix((150, 92, 78), SKIN, clamp(lit * 1.2)), (255, 238, 224), clamp(lit - 0.8) * 1.5)


def hairline(x):
    """Lower edge of the fringe, swept from the parting towards the right."""
    t = (x - FACE_X) / FACE_RX
    return FACE_Y - 33.0 + 7.0 * t * t + 10.0 * clamp((x - PARTING_X) / 40.0) ** 0.7


def in_hair(x, y):
    """Rounded crown above shoulder-length hair that turns under at the ends."""
    u, v = (x - FACE_X) / 46.0, (y - FACE_Y + 10.0) / 57.0
    if math.hypot(u, v) < 1.0 + 0.012 * math.sin(11.0 * math.atan2(v, u)):
        return True
    adx = abs(x - FACE_X)
    ends = 183.0 + 2.5 * math.sin(adx * 0.22) - 14.0 * clamp((adx - 44) / 13) ** 2
    return FACE_Y - 10 < y < ends and adx < 45.0 + 12.0 * clamp((y - FACE_Y + 10) / 95) ** 1.5


def hair_colour(x, y):
    u, v = (x - FACE_X) / 48.0, min(0.0, (y - FACE_Y + 10.0) / 57.0)
    # Strands comb away from the parting.
    strands = 0.9 + 0.1 * math.sin(40.0 * math.atan2(x - PARTING_X, y - 20.0))
    lit = 0.45 + 0.6 * lit_by(u * 0.9, v * 0.9) - 0.2 * clamp((y - FACE_Y - 30) / 50)
    col = mix(scale(HAIR, lit * strands), (196, 144, 104),
              0.4 * glow(x, y, FACE_X - 16, FACE_Y - 50, 18, 8))
    if abs(x - PARTING_X + (hairline(PARTING_X) - y) * 0.15) < 0.8 and y < hairline(x):
        col = scale(col, 0.6)
    return scale(col, 1.0 - 0.35 * glow(x, y, FACE_X, FACE_Y + 60, 28, 40))  # under the head


def portrait_colour(x, y):
    dx, adx = x - FACE_X, abs(x - FACE_X)
    # Studio backdrop, brighter behind the head.
    col = mix((190, 200, 204), (74, 86, 104), clamp(math.hypot((x - 105) / 150, (y - 85) / 175)))

    # Hair falling behind the shoulders.
    if in_hair(x, y):
        col = hair_colour(x, y)
    # Shoulders in a scoop-necked top; its neckline dips to NECKLINE_Y.
    neckline = NECKLINE_Y - 18.0 * clamp(adx / 30.0) ** 2
    ju, jv = dx / 104.0, (y - 284.0) / 108.0
    if abs(ju) ** 2.8 + abs(jv) ** 2.2 < 1.0 and y > neckline:
        col = scale(TOP, 0.7 + 0.6 * clamp(0.55 - 0.35 * ju - 0.5 * jv))
        col = scale(col, 1.0 - 0.3 * glow(x, y, FACE_X, neckline + 1, 30, 3))  # hem shadow
    # Neck and the skin inside the neckline.
    if FACE_Y + 20 < y <= neckline and adx < 16.0 + max(0.0, y - 165) ** 1.5 * 0.1:
        shadow = glow(x, y, FACE_X, FACE_Y + 44, 32, 14)
        col = skin_colour(0.68 - 0.4 * shadow - 0.15 * clamp(dx / 20))
        # Fine gold chain with a drop pendant.
        if adx < 24 and abs(y - NECKLINE_Y + 12 * (1 - (dx / 26) ** 2)) < 0.6:
            col = GOLD
        if math.hypot(dx, (y - NECKLINE_Y + 9.5) * 0.8) < 2.2:
            shine = glow(x, y, FACE_X - 0.8, NECKLINE_Y - 10.5, 1, 1)
            col = mix(GOLD, (255, 244, 210), 0.6 * shine)
    # Locks falling in front of the shoulders.
    if in_hair(x, y) and adx > 27 and y > FACE_Y + 40:
        col = hair_colour(x, y)

    # Face: an egg-shaped oval narrowing to the chin.
    v = (y - FACE_Y) / FACE_RY
    u = dx / (FACE_RX * (1.0 - 0.25 * max(0.0, v) ** 1.5))
    if u * u + v * v < 1.0:
        lit = 0.35 + 0.72 * lit_by(u, v)
        lit -= 0.25 * clamp((hairline(x) + 6 - y) / 6)  # shadow under the fringe
        col = skin_colour(lit)
        col = mix(col, (230, 126, 122), 0.24 * (glow(x, y, FACE_X - 19, FACE_Y + 15, 8, 6)
                                               + glow(x, y, FACE_X + 19, FACE_Y + 15, 8, 6)))
        col = face_features(x, y, col)
        # Fringe over the forehead and locks framing the cheeks.
        if y < hairline(x) or abs(u) > 0.9 - 0.1 * clamp(-v) and v < 0.4:
            col = hair_colour(x, y)
    return col


def face_features(x, y, col):
    dx = x - FACE_X
    # Nose: shade on the right of the bridge, nostrils, highlight on the tip.
    col = scale(col, 1.0 - 0.16 * glow(x, y, FACE_X + 5.5, FACE_Y + 10, 2.2, 10)
                - 0.25 * glow(x, y, FACE_X - 3.5, FACE_Y + 22, 1.6, 1.1)
                - 0.25 * glow(x, y, FACE_X + 4, FACE_Y + 22, 1.6, 1.1)
                - 0.12 * glow(x, y, FACE_X + 1, FACE_Y + 26, 6, 1.6)
                - 0.1 * glow(x, y, FACE_X + 1, FACE_Y + 39, 7, 2))
    col = mix(col, (255, 240, 228), 0.3 * glow(x, y, FACE_X - 1, FACE_Y + 17, 2.5, 2)
              + 0.15 * glow(x, y, FACE_X - 3, FACE_Y + 46, 6, 2.5))
    for side in (-1, 1):
        ex = FACE_X + side * EYE_DX
        # Brow arching over the eye, thinning towards the temple.
        t = (x - ex) / 9.5
        if abs(t) < 1.0:
            brow_y = EYE_Y - 8.0 - 3.0 * (1 - t * t) + side * t * 1.2
            if abs(y - brow_y) < 1.1 - 0.5 * clamp(side * t):
                col = scale(HAIR, 0.9)
        # Eye: socket shade, white, iris, pupil, catchlight, lids.
        col = scale(col, 1.0 - 0.12 * glow(x, y, ex, EYE_Y - 2, 9, 5))
        eu, ev = (x - ex) / 7.0, (y - EYE_Y) / 3.4
        d2 = eu * eu + ev * ev
        if d2 < 1.0:
            col = (238, 236, 232)
            r = math.hypot(x - ex, y - EYE_Y)
            if r < 3.2:
                col = scale(IRIS, 1.1 - 0.3 * (r / 3.2))
            if r < 1.4:
                col = (24, 20, 22)
            if math.hypot(x - ex + 1.0, y - EYE_Y + 1.0) < 0.8:
                col = (255, 255, 255)
            if ev < -0.35:
                col = scale(col, 0.8)
        elif d2 < 1.75 and ev < 0.1 + 0.3 * clamp(side * eu):
            col = (48, 30, 28)  # lashes, flicked up at the outer corner
        elif d2 < 1.5:
            col = scale(col, 0.9)
    # Mouth with a slight smile.
    mx = dx / 11.0
    if abs(mx) < 1.0:
        lip_line = FACE_Y + 33.5 - 1.8 * mx * mx
        span = 1 - mx * mx
        if lip_line - 3.0 * span < y < lip_line:
            col = (178, 78, 90)
        elif lip_line <= y < lip_line + 3.8 * span:
            shine = glow(x, y, FACE_X - 2, lip_line + 1.6, 3, 1)
            col = mix((200, 96, 106), (240, 168, 170), 0.5 * shine)
        if abs(y - lip_line) < 0.55:
            col = (112, 54, 56)
    return col


def portrait():
    w, h, n = 185, 239, 3
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            acc = [0.0, 0.0, 0.0]
            for sy in range(n):
                for sx in range(n):
                    c = portrait_colour(x + (sx + 0.5) / n, y + (sy + 0.5) / n)
                    acc = [a + b for a, b in zip(acc, c)]
            row.append(tuple(int(clamp(a / (n * n), 0, 255) + 0.5) for a in acc))
        rows.append(row)
    write_bmp("portrait.bmp", rows, 24)


# --------------------------------------------------------------------------
# Icons: 32x32 on the standard 16-colour palette.

(BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER,
 GREY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE) = range(16)
VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128),
       (128, 0, 128), (0, 128, 128), (192, 192, 192), (128, 128, 128),
       (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255), (255, 0, 255),
       (0, 255, 255), (255, 255, 255)]


class Icon:
    def __init__(self):
        self.pixels = [[BLACK] * 32 for _ in range(32)]
        self.mask = [[1] * 32 for _ in range(32)]

    def fill(self, x0, y0, x1, y1, colour):
        """Paint the inclusive rectangle opaque."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.pixels[y][x], self.mask[y][x] = colour, 0

    def save(self, stem, with_dib=False):
        dib = icon_image(self.pixels, self.mask, VGA)
        write_ico(stem + ".ico", dib)
        if with_dib:
            # A resource script can only take an icon image from a file of its own.
            write(stem + ".dib", dib)


def calculator_icon():
    icon = Icon()
    # Body with a black outline, rounded corners and bevelled edges.
    icon.fill(6, 1, 25, 30, BLACK)
    icon.fill(7, 2, 24, 29, SILVER)
    icon.fill(7, 2, 24, 2, WHITE)
    icon.fill(7, 2, 7, 29, WHITE)
    icon.fill(8, 29, 24, 29, GREY)
    icon.fill(24, 3, 24, 29, GREY)
    for x, y in ((6, 1), (25, 1), (6, 30), (25, 30)):
        icon.pixels[y][x], icon.mask[y][x] = BLACK, 1
    # Display strip, sunk into the body, showing "0".
    icon.fill(9, 4, 22, 12, GREY)
    icon.fill(10, 5, 22, 12, WHITE)
    icon.fill(10, 5, 21, 11, TEAL)
    icon.fill(18, 6, 20, 10, AQUA)
    icon.fill(19, 7, 19, 9, TEAL)
    # Four by four keys; the right column holds the operators and "=" is red.
    for row in range(4):
        for col in range(4):
            x, y = 9 + col * 4, 14 + row * 4
            face = WHITE if col < 3 else (RED if row == 3 else NAVY)
            icon.fill(x, y, x + 2, y + 2, BLACK)
            icon.fill(x, y, x + 1, y + 1, face)
    icon.fill(9, 14, 10, 15, MAROON)  # clear key
    return icon


def dialog_icon():
    icon = Icon()
    # Disc with a navy rim; a pixel is inside when most of its 4x4 samples are.
    for y in range(32):
        for x in range(32):
            inside = sum(math.hypot(x + (i % 4 + 0.5) / 4 - 16, y + (i // 4 + 0.5) / 4 - 16) < 15
                         for i in range(16))
            if inside >= 8:
                r = math.hypot(x + 0.5 - 16, y + 0.5 - 16)
                # A thin highlight along the upper left of the rim.
                shine = 11.0 < r < 12.6 and x + y < 22 and abs(x - y) < 11
                icon.fill(x, y, x, y, NAVY if r > 13.3 else AQUA if shine else BLUE)
    # The letter "i": round dot and a stem with serifs.
    icon.fill(14, 6, 17, 9, WHITE)
    for x, y in ((14, 6), (17, 6), (14, 9), (17, 9)):
        icon.pixels[y][x] = BLUE
    icon.fill(12, 12, 17, 13, WHITE)
    icon.fill(14, 14, 17, 23, WHITE)
    icon.fill(12, 24, 19, 25, WHITE)
    return icon


def enlarged(rows, factor):
    """Nearest-neighbour enlargement by a whole factor: the pixel art stays crisp. A 48x48
    copy is left out: at 1.5x every other pixel would be doubled, so the one-pixel outlines
    and the keys' grid would come out uneven."""
    return [[px for px in row for _ in range(factor)] for row in rows for _ in range(factor)]


def main():
    backdrop()
    portrait()
    calc = calculator_icon()
    calc.save("window-icon", with_dib=True)
    dialog_icon().save("dialog-icon")
    rgba = [[VGA[p] + ((0,) if m else (255,)) for p, m in zip(prow, mrow)]
            for prow, mrow in zip(calc.pixels, calc.mask)]
    for factor in (1, 2, 4):
        write_png(f"calculator-{32 * factor}.png", enlarged(rgba, factor))


if __name__ == "__main__":
    main()
