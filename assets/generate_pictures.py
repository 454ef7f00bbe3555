#!/usr/bin/env python3
"""Draw the calculator's pictures.

Writes, next to this script:
  backdrop.bmp                      640x480, 8 bpp, 65 colours: blue sky with cumulus clouds
  portrait.bmp                      185x239, 24 bpp: painted head-and-shoulders portrait
  window-icon.bmp / .ico            32x32, 16 colours: pocket calculator
  dialog-icon.bmp / .ico            32x32, 16 colours: blue "i" information sign
  calculator.png                    32x32 RGBA copy of the window icon for icon themes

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


def write_ico(name, rows, mask, palette):
    """One 32x32 4-bpp image: XOR bitmap plus AND mask (1 = transparent)."""
    xor, and_ = pack_rows(rows, 4), pack_rows(mask, 1)
    dib = (info_header(32, 64, 4, len(xor) + len(and_), 16)
           + palette_bytes(palette) + xor + and_)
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
CLOUDS = [(84, 70, 150, 54), (226, 126, 124, 46), (365, 234, 170, 66),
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
    palette = [tuple(round(v) for v in mix(SKY_TOP, SKY_HORIZON, i / (SKY_LEVELS - 1)))
               for i in range(SKY_LEVELS)]
    palette += [tuple(round(v) for v in mix(CLOUD_SHADOW, CLOUD_LIT, i / (CLOUD_LEVELS - 1)))
                for i in range(CLOUD_LEVELS)]

    # Composite the puffs (premultiplied shade plus coverage), back to front.
    alpha = [[0.0] * w for _ in range(h)]
    shade = [[0.0] * w for _ in range(h)]
    light = (-0.35, -0.8, 0.5)
    norm = math.sqrt(sum(v * v for v in light))
    lx, ly, lz = (v / norm for v in light)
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

SKIN, HAIR = (232, 184, 152), (78, 50, 34)
JACKET, SHIRT, TIE = (52, 66, 96), (236, 238, 242), (132, 32, 44)
IRIS = (74, 104, 122)
FACE_X, FACE_Y, FACE_RX, FACE_RY = 92.5, 98.0, 36.0, 48.0
EYE_Y, EYE_DX = 96.0, 15.0


def face_coords(x, y):
    """Position on the face oval, which narrows towards the chin."""
    v = (y - FACE_Y) / FACE_RY
    rx = FACE_RX * (1.0 - 0.2 * max(0.0, v) ** 1.5)
    return (x - FACE_X) / rx, v


def glow(x, y, cx, cy, rx, ry):
    return math.exp(-(((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2))


def hairline(x):
    dx = (x - FACE_X) / FACE_RX
    return 62.0 + 9.0 * dx * dx + 5.0 * math.sin((x - 60.0) / 14.0)


def lit_by(u, v, k=0.45):
    """Lambert term for a unit ellipsoid lit from the upper left."""
    nz = math.sqrt(max(0.0, 1.0 - u * u - v * v))
    return clamp(-0.45 * u - 0.35 * v + 0.82 * nz)


def skin_colour(lit):
    return mix(mix((150, 92, 78), SKIN, clamp(lit * 1.2)), (255, 236, 220), clamp(lit - 0.8) * 1.5)


def portrait_colour(x, y):
    dx = x - FACE_X
    # Studio backdrop, brighter behind the head.
    col = mix((184, 200, 206), (70, 88, 108), clamp(math.hypot((x - 105) / 150, (y - 85) / 175)))

    # Hair mass behind the head.
    hu, hv = (x - FACE_X) / 44.0, (y - 86.0) / 54.0
    if hu * hu + hv * hv < 1.0 and y < 112:
        col = hair_colour(x, y, hu, hv)

    # Ears.
    for side in (-1, 1):
        eu, ev = (x - FACE_X - side * 35.0) / 6.0, (y - 102.0) / 10.5
        if eu * eu + ev * ev < 1.0:
            col = skin_colour(0.55 + 0.25 * lit_by(eu, ev) - 0.1 * side)

    # Neck, in the head's shadow.
    if 118 < y and abs(dx) < 16.5 + max(0.0, y - 160) * 0.25:
        chin_shadow = glow(x, y, FACE_X, 146, 30, 14)
        col = skin_colour(0.62 - 0.35 * chin_shadow - 0.15 * clamp(dx / 16))

    # Jacket over the shoulders.
    ju, jv = dx / 104.0, (y - 292.0) / 110.0
    if abs(ju) ** 2.4 + abs(jv) ** 2.2 < 1.0:
        lit = clamp(0.55 - 0.35 * ju - 0.5 * jv)
        col = scale(JACKET, 0.7 + 0.6 * lit)
        # Shirt in the V of the jacket, with a tie.
        collar_top = 186.0 - 0.022 * dx * dx
        v_half = (236.0 - y) * 0.42
        if y > collar_top and abs(dx) < v_half:
            col = scale(SHIRT, 0.82 + 0.18 * clamp(1 - abs(dx) / 24) - 0.1 * clamp((dx + 4) / 20))
            if abs(dx) < 4.2 and y < 196:
                col = scale(TIE, 0.95)
            elif y >= 195 and abs(dx) < 3.2 + (y - 195) * 0.14:
                col = scale(TIE, 1.05 - 0.25 * clamp((dx + 1) / 6))
        elif y > collar_top - 6 and abs(dx) < v_half + 5:
            col = scale(JACKET, 0.55 + 0.45 * lit)  # lapel edge

    # Face.
    u, v = face_coords(x, y)
    if u * u + v * v < 1.0:
        lit = 0.35 + 0.72 * lit_by(u, v)
        lit -= 0.25 * clamp((hairline(x) + 6 - y) / 6)  # shadow under the fringe
        col = skin_colour(lit)
        col = mix(col, (224, 128, 118), 0.22 * (glow(x, y, FACE_X - 20, 116, 9, 6)
                                               + glow(x, y, FACE_X + 20, 116, 9, 6)))
        col = face_features(x, y, col)

    # Fringe over the forehead.
    if hu * hu + hv * hv < 1.0 and (y < hairline(x) or (abs(dx) > 31 and y < 98 - abs(dx) * 0.1)):
        col = hair_colour(x, y, hu, hv)
    return col


def hair_colour(x, y, u, v):
    strands = 0.9 + 0.1 * math.sin(0.9 * x + 0.3 * y + 2.0 * math.sin(y * 0.15))
    sheen = glow(x, y, FACE_X - 16, 48, 16, 8)
    return mix(scale(HAIR, (0.55 + 0.6 * lit_by(u * 0.9, v * 0.9)) * strands), (170, 132, 104), 0.45 * sheen)


def face_features(x, y, col):
    dx = x - FACE_X
    # Nose: shade on the right of the bridge, nostrils, highlight on the tip.
    col = scale(col, 1.0 - 0.16 * glow(x, y, FACE_X + 5.5, 110, 2.2, 10)
                - 0.25 * glow(x, y, FACE_X - 3.5, 121, 1.6, 1.1)
                - 0.25 * glow(x, y, FACE_X + 4, 121, 1.6, 1.1)
                - 0.12 * glow(x, y, FACE_X + 1, 125, 6, 1.6))
    col = mix(col, (255, 240, 228), 0.3 * glow(x, y, FACE_X - 1, 116, 2.5, 2))
    for side in (-1, 1):
        ex = FACE_X + side * EYE_DX
        # Brow arching over the eye, thinning towards the temple.
        t = (x - ex) / 9.0
        if abs(t) < 1.0:
            brow_y = EYE_Y - 8.0 - 2.4 * (1 - t * t) + side * t * 0.6
            if abs(y - brow_y) < 1.6 - 0.6 * clamp(side * t):
                col = scale(HAIR, 0.9)
        # Eye: socket shade, white, iris, pupil, catchlight, upper lid.
        col = scale(col, 1.0 - 0.12 * glow(x, y, ex, EYE_Y - 2, 9, 5))
        eu, ev = (x - ex) / 6.8, (y - EYE_Y) / 3.3
        d2 = eu * eu + ev * ev
        if d2 < 1.0:
            col = (238, 236, 232)
            r = math.hypot(x - ex, y - EYE_Y)
            if r < 3.1:
                col = scale(IRIS, 1.1 - 0.3 * (r / 3.1))
            if r < 1.4:
                col = (24, 20, 22)
            if math.hypot(x - ex + 1.0, y - EYE_Y + 1.0) < 0.8:
                col = (255, 255, 255)
            if ev < -0.35:
                col = scale(col, 0.8)
        elif d2 < 1.6 and ev < 0.1:
            col = (58, 38, 32)
    # Mouth with a slight smile.
    mx = dx / 10.5
    if abs(mx) < 1.0:
        lip_line = 134.0 - 1.8 * mx * mx
        span = 1 - mx * mx
        if lip_line - 3.0 * span < y < lip_line:
            col = (176, 96, 94)
        elif lip_line <= y < lip_line + 3.6 * span:
            col = mix((198, 116, 110), (236, 170, 160), 0.5 * glow(x, y, FACE_X - 2, lip_line + 1.6, 3, 1))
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

    def save(self, stem):
        write_bmp(stem + ".bmp", self.pixels, 4, VGA)
        write_ico(stem + ".ico", self.pixels, self.mask, VGA)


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
    icon.fill(9, 4, 22, 10, GREY)
    icon.fill(10, 5, 22, 10, WHITE)
    icon.fill(10, 5, 21, 9, TEAL)
    icon.fill(18, 6, 20, 8, AQUA)
    icon.fill(19, 7, 19, 7, TEAL)
    # Four by four keys; the right column holds the operators and "=" is red.
    for row in range(4):
        for col in range(4):
            x, y = 9 + col * 4, 13 + row * 4
            face = WHITE if col < 3 else (RED if row == 3 else NAVY)
            icon.fill(x, y, x + 2, y + 2, BLACK)
            icon.fill(x, y, x + 1, y + 1, face)
    icon.fill(9, 13, 10, 14, MAROON)  # clear key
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
                shine = math.hypot(x + 0.5 - 11, y + 0.5 - 10)
                icon.fill(x, y, x, y, NAVY if r > 13.3 else AQUA if shine < 3 else BLUE)
    # The letter "i": round dot and a stem with serifs.
    icon.fill(14, 6, 17, 9, WHITE)
    for x, y in ((14, 6), (17, 6), (14, 9), (17, 9)):
        icon.pixels[y][x] = BLUE
    icon.fill(12, 12, 17, 13, WHITE)
    icon.fill(14, 14, 17, 23, WHITE)
    icon.fill(12, 24, 19, 25, WHITE)
    return icon


def main():
    backdrop()
    portrait()
    calc = calculator_icon()
    calc.save("window-icon")
    dialog_icon().save("dialog-icon")
    write_png("calculator.png", [[VGA[p] + ((0,) if m else (255,)) for p, m in zip(prow, mrow)]
                                 for prow, mrow in zip(calc.pixels, calc.mask)])


if __name__ == "__main__":
    main()
