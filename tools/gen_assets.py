#!/usr/bin/env python3
"""Draws every picture of Zelvani UI and writes them as BMP files under assets/.

Run from anywhere:

    python3 tools/gen_assets.py              # writes into <repo>/assets/
    python3 tools/gen_assets.py --out DIR    # writes into DIR instead

tests/check_assets.py runs it with --out and compares the result with the
committed assets/, file by file.

Standard library only. The output is deterministic (no clock, no global
random state), so re-running it must leave `git status` clean; the generated
files are committed and compiled in through assets/assets.qrc, which this
script also writes.

What it draws:
  screenshots/<Identifier>.bmp  36 title cards, 256x192, one per catalogue
                                picture identifier; 4 bpp in the console's
                                16-colour palette, 1 bpp for the six text
                                screens (BASIC cartridges, the monitor)
  background.bmp                700x370, 4 bpp, main window backdrop
  logo.bmp                      320x98, 8 bpp, splash and About window
  icons/icon{16,32}_{4,8}bpp.bmp  window icon, 16/32 px in 16/256 colours
  icons/zelvani.ico             the same four images as one .ico (Windows)
  glyphs/<name>.bmp             16x16 menu and button glyphs

Glyphs and icons use the old toolbar convention: the colour of the
bottom-left pixel means "transparent" (BMP has no alpha at these depths);
the loader in ui/Pictures.cpp keys it out. The logo's cartridge motif sits in
LOGO_MOTIF_RECT and uses no pure white, so the loader can cut it out as a
larger window icon and key out the white background.
"""

import os
import struct
import sys
import zlib

# --------------------------------------------------------------------------
# Canvas and BMP output
# --------------------------------------------------------------------------


class Canvas:
    """A plain pixel grid. Values are palette indices (screenshots) or
    (r, g, b) tuples (everything whose palette is derived from the art)."""

    def __init__(self, w, h, fill=0):
        self.w, self.h = w, h
        self.px = [fill] * (w * h)

    def get(self, x, y):
        return self.px[y * self.w + x]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = c

    def rect(self, x, y, w, h, c):
        x0, y0 = max(x, 0), max(y, 0)
        x1, y1 = min(x + w, self.w), min(y + h, self.h)
        for yy in range(y0, y1):
            base = yy * self.w
            for xx in range(x0, x1):
                self.px[base + xx] = c

    def frame(self, x, y, w, h, c, t=1):
        self.rect(x, y, w, t, c)
        self.rect(x, y + h - t, w, t, c)
        self.rect(x, y, t, h, c)
        self.rect(x + w - t, y, t, h, c)

    def hline(self, x0, x1, y, c):
        self.rect(min(x0, x1), y, abs(x1 - x0) + 1, 1, c)

    def vline(self, x, y0, y1, c):
        self.rect(x, min(y0, y1), 1, abs(y1 - y0) + 1, c)

    def line(self, x0, y0, x1, y1, c, t=1):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx = 1 if x0 < x1 else -1
        sy = 1 if y0 < y1 else -1
        err = dx + dy
        while True:
            if t == 1:
                self.set(x0, y0, c)
            else:
                self.rect(x0 - t // 2, y0 - t // 2, t, t, c)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def ellipse(self, cx, cy, rx, ry, c):
        """Filled ellipse centred on (cx, cy); radii in pixels."""
        if rx <= 0 or ry <= 0:
            self.set(cx, cy, c)
            return
        for dy in range(-ry, ry + 1):
            # +0.5 rounds the rim outward a touch, which reads rounder at
            # these sizes than the exact test.
            k = 1.0 - (dy / (ry + 0.5)) ** 2
            if k < 0:
                continue
            half = int(rx * k ** 0.5 + 0.5)
            self.hline(cx - half, cx + half, cy + dy, c)

    def circle(self, cx, cy, r, c):
        self.ellipse(cx, cy, r, r, c)

    def ring(self, cx, cy, r, c, t=1):
        r2o = (r + 0.5) ** 2
        r2i = (r - t + 0.5) ** 2
        for dy in range(-r - 1, r + 2):
            for dx in range(-r - 1, r + 2):
                d = dx * dx + dy * dy
                if r2i < d <= r2o:
                    self.set(cx + dx, cy + dy, c)

    def polygon(self, pts, c):
        """Filled polygon, even-odd rule, sampled at pixel centres."""
        ys = [p[1] for p in pts]
        n = len(pts)
        for y in range(int(min(ys)), int(max(ys)) + 1):
            yc = y + 0.5
            xs = []
            for i in range(n):
                x0, y0 = pts[i]
                x1, y1 = pts[(i + 1) % n]
                if (y0 <= yc < y1) or (y1 <= yc < y0):
                    xs.append(x0 + (yc - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                a = int(xs[i] + 0.5)
                b = int(xs[i + 1] + 0.5) - 1
                if b >= a:
                    self.hline(a, b, y, c)

    def sprite(self, x, y, rows, cmap, scale=1, flip=False):
        """Pixel art from strings; '.' (or any char missing from cmap) is
        left untouched."""
        for j, row in enumerate(rows):
            if flip:
                row = row[::-1]
            for i, ch in enumerate(row):
                c = cmap.get(ch)
                if c is not None:
                    self.rect(x + i * scale, y + j * scale, scale, scale, c)

    def dither(self, x, y, w, h, c1, c2):
        """Checkerboard of two colours: the console's way to fake a third."""
        for yy in range(max(y, 0), min(y + h, self.h)):
            for xx in range(max(x, 0), min(x + w, self.w)):
                self.px[yy * self.w + xx] = c1 if (xx + yy) & 1 else c2

    def copy_from(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                self.set(ox + x, oy + y, other.get(x, y))


def sprite_size(rows):
    return max(len(r) for r in rows), len(rows)


def rot90(rows):
    """Turns pixel art a quarter turn clockwise."""
    w, h = sprite_size(rows)
    rows = [r.ljust(w, '.') for r in rows]
    return [''.join(rows[h - 1 - j][i] for j in range(h)) for i in range(w)]


def bmp_bytes(canvas, bpp, palette):
    """Uncompressed BI_RGB bitmap with a BITMAPINFOHEADER; rows bottom-up,
    each padded to four bytes; every palette entry present (biClrUsed set)."""
    w, h = canvas.w, canvas.h
    ncol = 1 << bpp
    assert len(palette) <= ncol
    pal = list(palette) + [(0, 0, 0)] * (ncol - len(palette))
    stride = ((w * bpp + 31) // 32) * 4
    rows = []
    for y in range(h - 1, -1, -1):
        line = canvas.px[y * w:(y + 1) * w]
        assert all(0 <= v < ncol for v in line), 'colour index out of range'
        if bpp == 8:
            data = bytes(line)
        elif bpp == 4:
            if w % 2:
                line = line + [0]
            data = bytes((line[i] << 4) | line[i + 1] for i in range(0, len(line), 2))
        elif bpp == 1:
            line = line + [0] * (-w % 8)
            data = bytes(
                sum(line[i + k] << (7 - k) for k in range(8))
                for i in range(0, len(line), 8))
        else:
            raise ValueError(bpp)
        rows.append(data + b'\0' * (stride - len(data)))
    pixels = b''.join(rows)
    pal_bytes = b''.join(bytes((b, g, r, 0)) for (r, g, b) in pal)
    off = 14 + 40 + len(pal_bytes)
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, bpp, 0, len(pixels),
                       2835, 2835, ncol, 0)
    head = struct.pack('<2sIHHI', b'BM', off + len(pixels), 0, 0, off)
    return head + info + pal_bytes + pixels


def index_rgb(canvas, bpp, first=None):
    """Turns an RGB canvas into (indexed canvas, palette). The palette is the
    sorted set of colours used, so it does not depend on drawing order;
    `first` (if given) is put at index 0."""
    colours = sorted(set(canvas.px))
    if first is not None:
        if first in colours:
            colours.remove(first)
        colours.insert(0, first)
    if len(colours) > (1 << bpp):
        raise ValueError('%d colours do not fit %d bpp' % (len(colours), bpp))
    lut = {c: i for i, c in enumerate(colours)}
    out = Canvas(canvas.w, canvas.h)
    out.px = [lut[c] for c in canvas.px]
    return out, colours


# --------------------------------------------------------------------------
# A tiny pixel font of our own: 5x7 capitals and digits, lower case with
# two descender rows. Rows are separated by blanks; '#' is ink.
# --------------------------------------------------------------------------

_FONT_SRC = {
    'A': '.###. #...# #...# ##### #...# #...# #...#',
    'B': '####. #...# #...# ####. #...# #...# ####.',
    'C': '.###. #...# #.... #.... #.... #...# .###.',
    'D': '####. #...# #...# #...# #...# #...# ####.',
    'E': '##### #.... #.... ####. #.... #.... #####',
    'F': '##### #.... #.... ####. #.... #.... #....',
    'G': '.###. #...# #.... #.### #...# #...# .####',
    'H': '#...# #...# #...# ##### #...# #...# #...#',
    'I': '### .#. .#. .#. .#. .#. ###',
    'J': '..### ...#. ...#. ...#. ...#. #..#. .##..',
    'K': '#...# #..#. #.#.. ##... #.#.. #..#. #...#',
    'L': '#.... #.... #.... #.... #.... #.... #####',
    'M': '#...# ##.## #.#.# #.#.# #...# #...# #...#',
    'N': '#...# #...# ##..# #.#.# #..## #...# #...#',
    'O': '.###. #...# #...# #...# #...# #...# .###.',
    'P': '####. #...# #...# ####. #.... #.... #....',
    'Q': '.###. #...# #...# #...# #.#.# #..#. .##.#',
    'R': '####. #...# #...# ####. #.#.. #..#. #...#',
    'S': '.#### #.... #.... .###. ....# ....# ####.',
    'T': '##### ..#.. ..#.. ..#.. ..#.. ..#.. ..#..',
    'U': '#...# #...# #...# #...# #...# #...# .###.',
    'V': '#...# #...# #...# #...# #...# .#.#. ..#..',
    'W': '#...# #...# #...# #.#.# #.#.# #.#.# .#.#.',
    'X': '#...# #...# .#.#. ..#.. .#.#. #...# #...#',
    'Y': '#...# #...# .#.#. ..#.. ..#.. ..#.. ..#..',
    'Z': '##### ....# ...#. ..#.. .#... #.... #####',
    'a': '..... ..... .###. ....# .#### #...# .####',
    'b': '#.... #.... #.##. ##..# #...# #...# ####.',
    'c': '..... ..... .###. #.... #.... #...# .###.',
    'd': '....# ....# .##.# #..## #...# #...# .####',
    'e': '..... ..... .###. #...# ##### #.... .###.',
    'f': '..##. .#..# .#... ###.. .#... .#... .#...',
    'g': '..... ..... .#### #...# #...# #...# .#### ....# .###.',
    'h': '#.... #.... #.##. ##..# #...# #...# #...#',
    'i': '.#. ... ##. .#. .#. .#. ###',
    'j': '...# .... ..## ...# ...# ...# ...# #..# .##.',
    'k': '#... #... #..# #.#. ##.. #.#. #..#',
    'l': '##. .#. .#. .#. .#. .#. ###',
    'm': '..... ..... ##.#. #.#.# #.#.# #.#.# #.#.#',
    'n': '..... ..... #.##. ##..# #...# #...# #...#',
    'o': '..... ..... .###. #...# #...# #...# .###.',
    'p': '..... ..... ####. #...# #...# #...# ####. #.... #....',
    'q': '..... ..... .#### #...# #...# #...# .#### ....# ....#',
    'r': '..... ..... #.##. ##..# #.... #.... #....',
    's': '..... ..... .###. #.... .###. ....# ####.',
    't': '.#... .#... ###.. .#... .#... .#..# ..##.',
    'u': '..... ..... #...# #...# #...# #..## .##.#',
    'v': '..... ..... #...# #...# #...# .#.#. ..#..',
    'w': '..... ..... #...# #...# #.#.# #.#.# .#.#.',
    'x': '..... ..... #...# .#.#. ..#.. .#.#. #...#',
    'y': '..... ..... #...# #...# #...# #...# .#### ....# .###.',
    'z': '..... ..... ##### ...#. ..#.. .#... #####',
    '0': '.###. #...# #..## #.#.# ##..# #...# .###.',
    '1': '.#. ##. .#. .#. .#. .#. ###',
    '2': '.###. #...# ....# ...#. ..#.. .#... #####',
    '3': '##### ...#. ..#.. ...#. ....# #...# .###.',
    '4': '...#. ..##. .#.#. #..#. ##### ...#. ...#.',
    '5': '##### #.... ####. ....# ....# #...# .###.',
    '6': '..##. .#... #.... ####. #...# #...# .###.',
    '7': '##### ....# ...#. ..#.. .#... .#... .#...',
    '8': '.###. #...# #...# .###. #...# #...# .###.',
    '9': '.###. #...# #...# .#### ....# ...#. .##..',
    ' ': '... ... ... ... ... ... ...',
    '.': '.. .. .. .. .. ## ##',
    ',': '.. .. .. .. .. ## .# #.',
    ':': '.. ## ## .. ## ## ..',
    ';': '.. ## ## .. ## .# #.',
    '!': '# # # # # . #',
    '?': '.###. #...# ....# ...#. ..#.. ..... ..#..',
    '-': '.... .... .... #### .... .... ....',
    '+': '..... ..#.. ..#.. ##### ..#.. ..#.. .....',
    '/': '....# ....# ...#. ..#.. .#... #.... #....',
    '(': '..# .#. #.. #.. #.. .#. ..#',
    ')': '#.. .#. ..# ..# ..# .#. #..',
    "'": '# # . . . . .',
    '"': '#.# #.# ... ... ... ... ...',
    '=': '..... ..... ##### ..... ##### ..... .....',
    '*': '..... #.#.# .###. ##### .###. #.#.# .....',
    '#': '.#.#. .#.#. ##### .#.#. ##### .#.#. .#.#.',
    '&': '.##.. #..#. #.#.. .#... #.#.# #..#. .##.#',
    '_': '..... ..... ..... ..... ..... ..... #####',
    '<': '...#. ..#.. .#... #.... .#... ..#.. ...#.',
    '>': '.#... ..#.. ...#. ....# ...#. ..#.. .#...',
    '[': '### #.. #.. #.. #.. #.. ###',
    ']': '### ..# ..# ..# ..# ..# ###',
    '%': '##..# ##..# ...#. ..#.. .#... #..## #..##',
    '$': '..#.. .#### #.#.. .###. ..#.# ####. ..#..',
    '@': '.###. #...# #.### #.#.# #.### #.... .###.',
}

FONT = {ch: src.split(' ') for ch, src in _FONT_SRC.items()}


def glyph_width(ch):
    return max(len(r) for r in FONT.get(ch, FONT['?']))


def text_width(s, scale=1, mono=0):
    if mono:
        return len(s) * mono * scale
    if not s:
        return 0
    return (sum(glyph_width(ch) for ch in s) + len(s) - 1) * scale


def draw_text(cv, x, y, s, c, scale=1, mono=0, shadow=None):
    """Draws s with its top-left at (x, y). mono > 0 puts each character in
    a fixed cell of that many pixels, like the console's text screens.
    Returns the x after the text."""
    if shadow is not None:
        draw_text(cv, x + scale, y + scale, s, shadow, scale, mono)
    for ch in s:
        rows = FONT.get(ch, FONT['?'])
        for j, row in enumerate(rows):
            for i, bit in enumerate(row):
                if bit == '#':
                    cv.rect(x + i * scale, y + j * scale, scale, scale, c)
        x += (mono if mono else glyph_width(ch) + 1) * scale
    return x


def text_centre(cv, y, s, c, scale=1, shadow=None, cx=None):
    cx = cv.w // 2 if cx is None else cx
    return draw_text(cv, cx - text_width(s, scale) // 2, y, s, c, scale, 0, shadow)


# --------------------------------------------------------------------------
# The console's 16 colours (our own RGB choices). Index 0 is "transparent":
# on the console it shows the backdrop colour, so each picture sets entry 0
# to its own backdrop; that gives each picture its own palette.
# --------------------------------------------------------------------------

TR, BLK, MGR, LGR, DBL, LBL, DRD, CYN, MRD, LRD, DYL, LYL, DGR, MAG, GRY, WHT = range(16)

TMS_RGB = [
    (0, 0, 0),        # transparent (replaced by the backdrop)
    (0, 0, 0),        # black
    (38, 190, 66),    # medium green
    (104, 214, 120),  # light green
    (82, 84, 226),    # dark blue
    (126, 118, 246),  # light blue
    (200, 82, 74),    # dark red
    (76, 226, 238),   # cyan
    (244, 86, 82),    # medium red
    (252, 126, 118),  # light red
    (206, 190, 82),   # dark yellow
    (228, 208, 134),  # light yellow
    (34, 166, 58),    # dark green
    (194, 90, 182),   # magenta
    (198, 198, 198),  # gray
    (255, 255, 255),  # white
]

SCREEN_W, SCREEN_H = 256, 192


class Rng:
    """Small LCG of our own so the output never depends on Python's
    random module."""

    def __init__(self, seed):
        self.s = seed & 0x7FFFFFFF

    def next(self):
        self.s = (self.s * 1103515245 + 12345) & 0x7FFFFFFF
        return self.s >> 8

    def randint(self, a, b):
        return a + self.next() % (b - a + 1)


# --------------------------------------------------------------------------
# Pixel art shared by several screens
# --------------------------------------------------------------------------

PERSON = [
    "..hh..",
    "..ss..",
    "s.bb.s",
    ".bbbb.",
    "..bb..",
    "..bb..",
    "..ll..",
    ".l..l.",
    ".l..l.",
    "ll..ll",
]

PLANE = [
    "...........aa...",
    "..........aaa...",
    ".aaaaaaaaaaaaaa.",
    "aawwaaaaaaaaaaab",
    ".bbbbbbbbbbbbbb.",
    "......aaa.......",
    ".....aa.........",
]

HELICOPTER = [
    "kkkkkkkkkkkkkkkkkkkkkk......",
    "..........k.................",
    "......rrrrrrrr..............",
    "....rrccccrrrrr.............",
    "...rrcccccrrrrrrrrrrrrrrr.k.",
    "...rrrrrrrrrrrrrrrrrrrrrrkkk",
    "....rrrrrrrrrrr.......rr.k..",
    "......rrrrrrr...............",
    ".......k....k...............",
    "....kkkkkkkkkkkk............",
]

CAR = [
    "..kk....kk..",
    ".rrrrrrrrrr.",
    "rrrwwrrrrwrr",
    "rrrwwrrrrwrr",
    ".rrrrrrrrrr.",
    "..kk....kk..",
]

CHICK = [
    "...yyy....",
    "..yyyyy...",
    "..ykyyyoo.",
    "..yyyyy...",
    ".yyyyyyy..",
    "yyyyyyyyy.",
    "yyyyyyyyy.",
    ".yyyyyyy..",
    "..o...o...",
    ".oo..oo...",
]

FISH = [
    "....ooo...",
    "t.ooooooo.",
    "ttoooooowo",
    "ttooooooko",
    "t.ooooooo.",
    "....ooo...",
]

DIVER = [
    "....gggggggggg..........",
    "....gggggggggg....yyyy..",
    "..kkkkkkkkkkkkkkkyyccyy.",
    "fkkkkkkkkkkkkkkkkyyccyy.",
    "ffkkk....kkkkkkkkkyyyy..",
    "ff..........kkkk.kkss...",
    "f...............kk......",
]

FROG = [
    "gg......gg",
    ".g.gggg.g.",
    "..gwggwg..",
    "..gkggkg..",
    ".gggggggg.",
    "..gyyyyg..",
    ".g.gggg.g.",
    "gg......gg",
]

TANK = [
    ".....cc.....",
    ".....cc.....",
    "tt...cc...tt",
    "tt.bbccbb.tt",
    "ttbbbccbbbtt",
    "ttbbbbbbbbtt",
    "ttbbbbbbbbtt",
    "ttbbbbbbbbtt",
    "tt.bbbbbb.tt",
    "tt........tt",
]

DEFENDER = [
    "cc..............",
    "ccccc...........",
    ".cccccccc.......",
    ".cwwwccccccccc..",
    ".cccccccccccccww",
    ".ccccccccc......",
    "ccccc...........",
    "cc..............",
]

SAUCER = [
    "....wwwwww....",
    "...wmmmmmmw...",
    ".mmmmmmmmmmmm.",
    "mmymmymmymmymm",
    ".mmmmmmmmmmmm.",
    "...mm....mm...",
]

ALIEN_A = [
    "...xxxx...",
    ".xxxxxxxx.",
    "xx.xxxx.xx",
    "xxxxxxxxxx",
    ".x.x..x.x.",
    "x..x..x..x",
]

ALIEN_B = [
    "x........x",
    ".x.xxxx.x.",
    "..xxxxxx..",
    ".xx.xx.xx.",
    "xxxxxxxxxx",
    "..x....x..",
    ".x......x.",
]

ALIEN_C = [
    "....xx....",
    "...xxxx...",
    "..x.xx.x..",
    ".xxxxxxxx.",
    "..x.xx.x..",
    ".x......x.",
]

CANNON = [
    "......cc......",
    ".....cccc.....",
    ".....cccc.....",
    ".cccccccccccc.",
    "cccccccccccccc",
    "cccccccccccccc",
]

CAVEMAN = [
    "...hhhh.......",
    "..hhhhhh......",
    "..hskssk......",
    "..hssssss.....",
    "...ssss....cc.",
    "..oooooo..cccc",
    ".soooooossccc.",
    ".s.oooo...c...",
    "...oooo..c....",
    "...o..o.......",
    "...s..s.......",
    "..ss..ss......",
]

DINO = [
    "..............gggg......",
    ".............gggkgg.....",
    ".............gggggggg...",
    ".............ggggg......",
    "...g........gggggg......",
    "..gg.......ggggggg......",
    ".ggg......ggggggggg.....",
    "gggggggggggggggggg......",
    ".ggggggggggggggggg......",
    "...gggggggggggggg.......",
    ".....ggggggggggg........",
    "......gg....gg..........",
    "......gg....gg..........",
    ".....ggg...ggg..........",
]

PLAYER = [
    "..hh....",
    "..ss....",
    ".wwww.r.",
    "swwwwsr.",
    "..ww..r.",
    "..ww....",
    "..bb....",
    "..bb....",
    ".s..s...",
    ".s..s...",
    "kk..kk..",
]

MOUSE = [
    "......gg....",
    ".....gppg...",
    "..ggggggg...",
    ".gggggggkg..",
    "ggggggggggp.",
    ".gggggggg...",
    "..g....g....",
]

CLEF = [
    "....kk..",
    "...k..k.",
    "...k..k.",
    "...k.k..",
    "....kk..",
    "...kk...",
    "..k.k...",
    ".k..k...",
    "k..kkkk.",
    "k.k.k..k",
    "k.k.k..k",
    ".k..k.k.",
    "..kkkk..",
    "....k...",
    "..k.k...",
    "...k....",
]

MOONIE = [
    "...mmmm...",
    ".mmmmmmmm.",
    "mmwwmmwwmm",
    "mmwkmmwkmm",
    "mmmmmmmmmm",
    "mmmmmmmmmm",
    "mmm.mm.mmm",
    "mm..mm..mm",
]


# --------------------------------------------------------------------------
# The 36 screenshots as data. A scene is its identifier, backdrop colour,
# title and an ordered list of layers; render() draws every scene. Layers are
# the shared pieces below, or a small function for art only one scene has.
# Order matters: a later layer paints over an earlier one, and Dots with
# over=False only fill pixels still showing the backdrop.
# --------------------------------------------------------------------------

class Layer:
    """Base of the scene layers: keyword defaults, positional fields."""
    FIELDS = ()
    DEFAULTS = {}

    def __init__(self, *args, **kw):
        unknown = set(kw) - set(self.FIELDS)
        if len(args) > len(self.FIELDS) or unknown:
            raise TypeError('%s: too many fields or unknown %s' % (type(self).__name__, sorted(unknown)))
        values = dict(self.DEFAULTS)
        values.update(zip(self.FIELDS, args))
        values.update(kw)
        for name in self.FIELDS:
            setattr(self, name, values[name])


class Title(Layer):
    """Centred title; bar = (top, height, colour) drawn under it."""
    FIELDS = ('text', 'colour', 'shadow', 'y', 'scale', 'bar')
    DEFAULTS = {'shadow': None, 'y': 4, 'scale': 2, 'bar': None}

    def draw(self, cv):
        if self.bar is not None:
            top, h, c = self.bar
            cv.rect(0, top, SCREEN_W, h, c)
        text_centre(cv, self.y, self.text, self.colour, self.scale, self.shadow)


class Rect(Layer):
    FIELDS = ('x', 'y', 'w', 'h', 'colour')

    def draw(self, cv):
        cv.rect(self.x, self.y, self.w, self.h, self.colour)


class Disc(Layer):
    """Filled circle, or ellipse when ry is given."""
    FIELDS = ('x', 'y', 'r', 'colour', 'ry')
    DEFAULTS = {'ry': None}

    def draw(self, cv):
        cv.ellipse(self.x, self.y, self.r, self.r if self.ry is None else self.ry, self.colour)


class Dots(Layer):
    """n seeded random dots in area (x, y, w, h), colours taken in turn: a
    star field (only on the backdrop) or, with over=True, a speckled
    texture painted over whatever is there."""
    FIELDS = ('seed', 'n', 'colours', 'area', 'over')
    DEFAULTS = {'area': (0, 0, SCREEN_W, SCREEN_H), 'over': False}

    def draw(self, cv):
        r = Rng(self.seed)
        x0, y0, w, h = self.area
        for i in range(self.n):
            x = x0 + r.randint(0, w - 1)
            y = y0 + r.randint(0, h - 1)
            if self.over or cv.get(x, y) == TR:
                cv.set(x, y, self.colours[i % len(self.colours)])


class Line(Layer):
    FIELDS = ('x0', 'y0', 'x1', 'y1', 'colour')

    def draw(self, cv):
        cv.line(self.x0, self.y0, self.x1, self.y1, self.colour)


class Sprite(Layer):
    FIELDS = ('x', 'y', 'art', 'cmap', 'scale', 'flip')
    DEFAULTS = {'scale': 1, 'flip': False}

    def draw(self, cv):
        cv.sprite(self.x, self.y, self.art, self.cmap, self.scale, self.flip)


class Text(Layer):
    """A line of text; x is its left edge, centre or right edge by align."""
    FIELDS = ('x', 'y', 'text', 'colour', 'scale', 'mono', 'shadow', 'align')
    DEFAULTS = {'scale': 1, 'mono': 0, 'shadow': None, 'align': 'left'}

    def draw(self, cv):
        x = self.x
        if self.align == 'centre':
            x -= text_width(self.text, self.scale) // 2
        elif self.align == 'right':
            x -= text_width(self.text, self.scale, self.mono)
        draw_text(cv, x, self.y, self.text, self.colour, self.scale, self.mono, self.shadow)


def Centre(y, text, colour, scale=1, shadow=None):
    return Text(SCREEN_W // 2, y, text, colour, scale, shadow=shadow, align='centre')


class Hud(Layer):
    """The status line: one text at the left edge, one at the right, over an
    optional bar = (top, height, colour) across the screen."""
    FIELDS = ('y', 'left', 'right', 'colour', 'bar')
    DEFAULTS = {'bar': None}

    def draw(self, cv):
        if self.bar is not None:
            top, h, c = self.bar
            cv.rect(0, top, SCREEN_W, h, c)
        draw_text(cv, 6, self.y, self.left, self.colour)
        draw_text(cv, SCREEN_W - 6 - text_width(self.right), self.y, self.right, self.colour)


class Scene:
    """A 4 bpp screen in the console's palette, entry 0 showing backdrop."""

    def __init__(self, ident, backdrop, title, layers):
        self.ident, self.backdrop, self.title, self.layers = ident, backdrop, title, layers

    def render(self):
        cv = Canvas(SCREEN_W, SCREEN_H, TR)
        pal = list(TMS_RGB)
        pal[0] = TMS_RGB[self.backdrop]
        for layer in ([self.title] if self.title else []) + self.layers:
            if isinstance(layer, Layer):
                layer.draw(cv)
            else:
                layer(cv)
        return cv, pal, 4


class TextScreen:
    """A two-colour screen of 8-pixel text cells (paper, ink as RGB), the way
    the BASIC and monitor cartridges show it; 1 bpp."""

    def __init__(self, ident, paper, ink, lines, cursor=None, extra=None):
        self.ident, self.paper, self.ink = ident, paper, ink
        self.lines, self.cursor, self.extra = lines, cursor, extra

    def render(self):
        cv = Canvas(SCREEN_W, SCREEN_H, 0)
        for row, s in enumerate(self.lines):
            draw_text(cv, 2, row * 8 + 1, s, 1, 1, 8)
        if self.cursor is not None:
            col, row = self.cursor
            cv.rect(2 + col * 8, row * 8, 6, 7, 1)
        if self.extra:
            self.extra(cv)
        return cv, [self.paper, self.ink], 1


# --- pixel art used by one screen each --------------------------------------

SHIP = [
    "..........k.............",
    "..........k.............",
    ".........kkk............",
    "......ggggggggg.........",
    "..ggggggggggggggggggg...",
    "hhhhhhhhhhhhhhhhhhhhhhhh",
    ".hhhhhhhhhhhhhhhhhhhhhh.",
    "..hhhhhhhhhhhhhhhhhhhh..",
]

SHARK = [
    "..........g.............",
    ".........gg.............",
    "g......ggggggggggg......",
    "gg..gggggggggggggggg....",
    ".ggggggggggggggggggkgg..",
    "gg..ggwwwwwwwwwwwwwwwwg.",
    "g.......wwwwwwwwwww.....",
]

CAT = [
    "k...k.......",
    "kk.kk.......",
    "kkkkk......k",
    "kwkwk.....k.",
    "kkkkkkkkkkk.",
    ".kkkkkkkkk..",
    ".kkkkkkkkk..",
    ".k.k...k.k..",
]

COP = [
    "..bbbb..",
    ".bbbbbb.",
    "..ssss..",
    "..ssss..",
    ".bbbbbb.",
    "sbbybbbs",
    "s.bbbb.s",
    "..bbbb..",
    "..b..b..",
    ".bb..bb.",
]

THIEF = [
    "..kkkk..",
    "..swsw..",
    "..ssss..",
    ".wkwkwk.",
    "skwkwkwg",
    "s.wkwk.g",
    "..kkkk.g",
    "..k..k..",
    ".kk..kk.",
]

HEN = ["..rrrr....", ".rrrrrr...", "rrwkrrrr..", "rrrrrrrrr.", ".rrrrrrr..", "..r...r..."]
BONUS_STAR = ["..y..", ".yyy.", "yyyyy", ".yyy.", "..y.."]
TREE_STAR = ["....y....", "...yyy...", "yyyyyyyyy", ".yyyyyyy.", "..yy.yy..", ".y.....y."]
GHOST = ["..kkkk..", ".kwkkwk.", ".kkkkkk.", "kkkkkkkk", "k.kkkk.k", "..k..k.."]
KEY = [".yy.....", "y..yyyyy", ".yy..y.y"]


# --- drawing helpers several scenes share -----------------------------------

def maze(cv, cells, ox, oy, size, wall, edge=None):
    for j, row in enumerate(cells):
        for i, ch in enumerate(row):
            if ch == '#':
                cv.rect(ox + i * size, oy + j * size, size, size, wall)
                if edge is not None:
                    cv.frame(ox + i * size, oy + j * size, size, size, edge)


MAZE_A = [
    "###############################",
    "#.............#...............#",
    "#.####.######.#.######.######.#",
    "#.#..........................#.",
    "#.#.####.###.#####.###.####.#.#",
    "#......#...#...#...#...#......#",
    "######.###.###.#.###.###.######",
    "#.............................#",
    "#.####.#.#########.#.#.######.#",
    "#......#.....#.....#.#........#",
    "#.######.###.#.###.#.########.#",
    "#.............................#",
    "###############################",
]

MAZE_B = [
    "###############################",
    "#.........#.........#.........#",
    "#.###.###.#.#######.#.###.###.#",
    "#.............................#",
    "#.###.#.#######.#######.#.###.#",
    "#.....#....#.......#....#.....#",
    "#####.####.#.##.##.#.####.#####",
    "#..........#.#...#.#..........#",
    "#.###.####.#.#####.#.####.###.#",
    "#...#.....................#...#",
    "###.#.#.#######.#######.#.#.###",
    "#.....#.........#.........#...#",
    "###############################",
]

# Both maze games draw their maze from here, in 8-pixel cells.
MAZE_X, MAZE_Y = 4, 24


def maze_cell(i, j):
    """Top-left pixel of a maze cell, less one so a 10-pixel sprite centres."""
    return MAZE_X + i * 8 - 1, MAZE_Y + j * 8 - 1


def clouds(spots, size, offset, puff):
    """White clouds: an ellipse of size (rx, ry) at each spot and a puff of
    size puff beside it at offset (dx, dy)."""
    def draw(cv):
        for cx, cy in spots:
            cv.ellipse(cx, cy, *size, WHT)
            cv.ellipse(cx + offset[0], cy + offset[1], *puff, WHT)
    return draw


# --- one-screen art: what no table row can say -------------------------------

def airsea_sea(cv):
    cv.rect(0, 96, 256, 80, DBL)
    for y in range(104, 172, 10):
        for x in range((y * 7) % 24, 256, 24):
            cv.hline(x, x + 7, y, CYN)


def airsea_gunsight(cv):
    cv.ring(128, 120, 34, BLK, 3)
    cv.hline(90, 166, 120, BLK)
    cv.vline(128, 82, 158, BLK)
    for d in (-20, -10, 10, 20):
        cv.hline(124, 132, 120 + d, BLK)
        cv.vline(128 + d, 116, 124, BLK)
    cv.circle(128, 120, 2, MRD)
    # a depth charge splash
    cv.ellipse(210, 140, 6, 3, WHT)
    cv.vline(210, 128, 137, WHT)


def pinball_table(cv):
    x0, x1, y0, y1 = 72, 184, 26, 188
    cx = (x0 + x1) // 2
    cv.ellipse(cx, y0 + 24, (x1 - x0) // 2, 24, MAG)
    cv.ellipse(cx, y0 + 24, (x1 - x0) // 2 - 4, 21, DBL)
    cv.rect(x0, y0 + 24, x1 - x0, y1 - y0 - 24, MAG)
    cv.rect(x0 + 4, y0 + 24, x1 - x0 - 8, y1 - y0 - 24, DBL)
    for bx, by, col in ((108, 70, MRD), (148, 70, DYL), (128, 96, MGR)):
        cv.circle(bx, by, 10, WHT)
        cv.circle(bx, by, 8, col)
        cv.circle(bx - 2, by - 2, 2, WHT)
    # lanes, slings and flippers
    cv.line(86, 120, 100, 150, CYN, 2)
    cv.line(170, 120, 156, 150, CYN, 2)
    cv.polygon([(76, 150), (108, 170), (108, 175), (76, 160)], LRD)
    cv.polygon([(180, 150), (148, 170), (148, 175), (180, 160)], LRD)
    cv.polygon([(96, 168), (122, 178), (120, 182), (94, 174)], WHT)
    cv.polygon([(160, 168), (134, 178), (136, 182), (162, 174)], WHT)


def town_roads(cv):
    roads_h = [36, 84, 132, 172]
    roads_v = [12, 76, 140, 228]
    for y in roads_h:
        cv.rect(4, y - 8, 248, 16, GRY)
    for x in roads_v:
        cv.rect(x - 8, 28, 16, 160, GRY)
    for y in roads_h:
        for x in range(8, 248, 12):
            cv.hline(x, x + 5, y, WHT)
    for x in roads_v:
        for y in range(32, 184, 12):
            cv.vline(x, y, y + 5, WHT)
    for bx, by in ((36, 52), (100, 100), (168, 52), (180, 140), (36, 144)):
        cv.rect(bx, by, 20, 14, LRD)
        cv.polygon([(bx - 2, by), (bx + 10, by - 8), (bx + 22, by)], DRD)
        cv.rect(bx + 8, by + 6, 5, 8, BLK)


def town_flags(cv):
    for fx, fy in ((150, 168), (60, 80), (222, 40)):
        cv.vline(fx, fy - 8, fy + 2, BLK)
        cv.rect(fx + 1, fy - 8, 6, 4, LYL)


def city_on_fire(cv):
    for bx, bw, bh in ((4, 30, 90), (36, 24, 60), (62, 34, 110)):
        cv.rect(bx, 168 - bh, bw, bh, GRY)
        for wy in range(168 - bh + 6, 162, 10):
            for wx in range(bx + 4, bx + bw - 5, 8):
                cv.rect(wx, wy, 4, 5, DBL)
    cv.polygon([(70, 58), (76, 44), (80, 54), (84, 40), (90, 58)], MRD)
    cv.polygon([(74, 58), (79, 50), (86, 58)], DYL)


def chicky_maze(cv):
    maze(cv, MAZE_A, MAZE_X, MAZE_Y, 8, DRD, LRD)
    # eggs instead of dots
    for j, row in enumerate(MAZE_A):
        for i, ch in enumerate(row):
            if ch == '.' and (i + j) % 2 == 0:
                cv.ellipse(MAZE_X + i * 8 + 4, MAZE_Y + j * 8 + 4, 1, 2, WHT)


def pucker_maze(cv):
    maze(cv, MAZE_B, MAZE_X, MAZE_Y, 8, DBL, LBL)
    for j, row in enumerate(MAZE_B):
        for i, ch in enumerate(row):
            if ch == '.':
                cv.rect(MAZE_X + i * 8 + 3, MAZE_Y + j * 8 + 3, 2, 2, LYL)
    # the pucker: a round blob with its mouth open
    px, py = MAZE_X + 15 * 8 + 4, MAZE_Y + 9 * 8 + 4
    cv.circle(px, py, 6, LYL)
    cv.polygon([(px, py), (px + 8, py - 5), (px + 8, py + 5)], TR)
    cv.set(px - 1, py - 3, BLK)


def deepsea_surface(cv):
    for x in range(0, 256, 8):
        cv.ellipse(x + 4, 34, 4, 2, CYN)
    cv.polygon([(150, 26), (190, 26), (184, 34), (156, 34)], DRD)
    cv.rect(166, 16, 3, 10, BLK)
    cv.polygon([(169, 16), (182, 24), (169, 24)], WHT)
    cv.vline(176, 34, 70, GRY)
    cv.rect(0, 164, 256, 28, DYL)
    for x in range(0, 256, 16):
        cv.ellipse(x + 8, 164, 8, 3, DYL)


def deepsea_bed(cv):
    for sx in (20, 34, 210, 236, 120):
        for k in range(5):
            cv.line(sx + (k % 2) * 3, 164 - k * 8, sx + ((k + 1) % 2) * 3, 156 - k * 8, MGR, 2)
    # treasure chest
    cv.rect(150, 148, 26, 16, DRD)
    cv.rect(150, 144, 26, 5, LRD)
    cv.rect(150, 152, 26, 2, DYL)
    cv.rect(161, 150, 4, 6, LYL)


def bubbles(cv):
    for k, (bx, by) in enumerate(((116, 92), (120, 82), (114, 72), (119, 60))):
        cv.ring(bx, by, 1 + k % 2, WHT)


def railway(cv):
    cv.rect(0, 140, 256, 52, MGR)
    cv.ellipse(140, 120, 6, 12, DGR)
    cv.rect(138, 128, 4, 12, DRD)
    cv.rect(0, 160, 256, 12, DYL)
    for x in range(0, 256, 10):
        cv.rect(x, 162, 6, 8, DRD)
    cv.hline(0, 255, 161, GRY)
    cv.hline(0, 255, 168, GRY)
    for wx, col in ((8, MRD), (62, DBL)):
        cv.rect(wx, 130, 48, 24, col)
        cv.rect(wx, 128, 48, 3, BLK)
        for k in range(3):
            cv.rect(wx + 5 + k * 15, 136, 9, 8, LYL)
        cv.circle(wx + 10, 157, 5, BLK)
        cv.circle(wx + 38, 157, 5, BLK)
        cv.rect(wx + 48, 148, 6, 3, BLK)
    ex = 116
    cv.rect(ex, 132, 60, 22, BLK)
    cv.rect(ex + 44, 114, 26, 40, MRD)
    cv.rect(ex + 42, 110, 30, 5, BLK)
    cv.rect(ex + 50, 120, 12, 10, LYL)
    cv.rect(ex + 10, 116, 8, 16, BLK)
    cv.rect(ex + 8, 112, 12, 4, GRY)
    cv.rect(ex + 26, 124, 10, 8, DYL)
    cv.polygon([(ex - 6, 154), (ex, 142), (ex, 154)], GRY)
    for wx, r in ((ex + 12, 6), (ex + 30, 6), (ex + 56, 8)):
        cv.circle(wx, 156 - (r - 6), r, DRD)
        cv.circle(wx, 156 - (r - 6), 2, GRY)
    cv.hline(ex + 12, ex + 56, 155, GRY)
    for k, (sx, sy, rr) in enumerate(((ex + 14, 104, 5), (ex + 6, 94, 7), (ex - 6, 82, 9), (ex - 24, 72, 10))):
        cv.circle(sx, sy, rr, WHT if k % 2 == 0 else GRY)


def tile_board(cv):
    """A 5x4 sliding-tile board with paths; '.' is the hole."""
    bx, by, t = 48, 32, 32
    cv.rect(bx - 6, by - 6, 5 * t + 12, 4 * t + 12, DRD)
    for j, row in enumerate(("-+|+-", "|.-+|", "+-+|+", "-|+-.")):
        for i, p in enumerate(row):
            x, y = bx + i * t, by + j * t
            if p == '.':
                cv.rect(x, y, t, t, BLK)
                continue
            cv.rect(x + 1, y + 1, t - 2, t - 2, LYL)
            cv.frame(x + 1, y + 1, t - 2, t - 2, DYL)
            if p in '-+':
                cv.rect(x + 1, y + 12, t - 2, 8, GRY)
            if p in '|+':
                cv.rect(x + 12, y + 1, 8, t - 2, GRY)


def cheese(cv):
    cx, cy = 176, 128
    cv.polygon([(cx + 4, cy + 26), (cx + 28, cy + 26), (cx + 28, cy + 8)], LYL)
    cv.polygon([(cx + 4, cy + 26), (cx + 28, cy + 26), (cx + 28, cy + 8)], DYL)
    cv.polygon([(cx + 6, cy + 25), (cx + 27, cy + 25), (cx + 27, cy + 10)], LYL)
    for hx, hy in ((cx + 20, cy + 20), (cx + 24, cy + 15), (cx + 15, cy + 22)):
        cv.circle(hx, hy, 1, DYL)


def staff(cv):
    for k in range(5):
        cv.hline(16, 240, 44 + k * 8, BLK)


def notes_and_keys(cv):
    for nx, ny, up in ((56, 76, 1), (80, 68, 1), (104, 60, 0), (128, 64, 1), (152, 52, 0),
                       (176, 72, 1), (200, 56, 0), (224, 64, 1)):
        cv.ellipse(nx, ny, 4, 3, BLK)
        if up:
            cv.vline(nx + 4, ny - 22, ny, BLK)
        else:
            cv.vline(nx - 4, ny, ny + 22, BLK)
    cv.vline(140, 44, 76, BLK)
    cv.hline(220, 240, 36, GRY)


def keyboard(cv):
    kx, ky = 16, 124
    for k in range(14):
        cv.rect(kx + k * 16, ky, 15, 52, WHT)
    cv.frame(kx - 1, ky - 1, 14 * 16 + 1, 54, BLK)
    for k in range(14):
        if k % 7 in (0, 1, 3, 4, 5) and k != 13:
            cv.rect(kx + k * 16 + 10, ky, 10, 30, BLK)
    cv.rect(kx + 4 * 16 + 1, ky + 32, 14, 20, LBL)


def planet(cv):
    cv.circle(128, 250, 100, DGR)
    cv.ring(128, 250, 100, LGR, 2)
    for cx, cy, rr in ((90, 170, 6), (150, 180, 9), (190, 176, 4), (60, 188, 5)):
        cv.circle(cx, cy, rr, MGR)
        cv.circle(cx + 1, cy + 1, max(rr - 2, 1), DGR)


def laser(cv):
    cv.hline(74, 120, 104, LYL)
    cv.hline(126, 140, 104, LYL)


def sparks(cv):
    for k in range(6):
        cv.circle(174 + k * 4 - 12, 100 + (k * 7) % 9, 1, LRD)


ROOFS = [(0, 40, 110), (48, 56, 90), (112, 40, 124), (160, 48, 100), (216, 40, 80)]


def roofs(walls, lit, night):
    def draw(cv):
        for k, (x, w, top) in enumerate(ROOFS):
            cv.rect(x, top, w, 192 - top, walls[k])
            cv.rect(x, top, w, 3, BLK)
            for wy in range(top + 8, 176, 12):
                for wx in range(x + 5, x + w - 6, 10):
                    on = night and (wx * 7 + wy * 3) % 5 in (0, 2)
                    cv.rect(wx, wy, 5, 6, lit if (on or not night) else GRY)
    return draw


def jump_arc(cv):
    for k in range(4):
        cv.set(80 + k * 6, 64 - k * 2 + k * k, BLK)


def pitch(cv):
    px0, py0, px1, py1 = 12, 30, 243, 182
    cv.frame(px0, py0, px1 - px0 + 1, py1 - py0 + 1, WHT)
    cv.vline(128, py0, py1, WHT)
    cv.ring(128, 106, 22, WHT)
    cv.circle(128, 106, 1, WHT)
    for gx, d in ((px0, 1), (px1, -1)):
        x = gx if d == 1 else gx - 30
        cv.frame(x, 76, 31, 61, WHT)
        cv.frame(gx - 8 if d == 1 else gx, 94, 9, 25, GRY)


def invaders(cv):
    rows = [(ALIEN_C, LRD), (ALIEN_B, LYL), (ALIEN_B, LYL), (ALIEN_A, LGR), (ALIEN_A, LGR)]
    for j, (art, col) in enumerate(rows):
        for i in range(8):
            if (i, j) not in ((2, 3), (6, 0), (5, 4)):
                cv.sprite(40 + i * 22, 38 + j * 16, art, {'x': col})
    for sx in (40, 100, 160, 210):
        cv.rect(sx, 146, 24, 10, MGR)
        cv.rect(sx + 4, 142, 16, 4, MGR)
        cv.rect(sx + 8, 152, 8, 4, TR)


def shots(cv):
    cv.vline(127, 120, 126, WHT)
    cv.vline(92, 130, 134, LRD)
    cv.vline(182, 112, 116, LRD)
    cv.hline(0, 255, 176, MGR)


def volcano(cv):
    cv.polygon([(120, 150), (180, 48), (200, 48), (256, 150)], DRD)
    cv.polygon([(178, 52), (202, 52), (196, 62), (184, 62)], MRD)
    cv.polygon([(186, 62), (190, 90), (194, 62)], MRD)
    for k, (sx, sy, rr) in enumerate(((190, 36, 7), (200, 24, 9), (214, 14, 10))):
        cv.circle(sx, sy, rr, GRY if k % 2 else WHT)
    cv.polygon([(0, 150), (60, 100), (120, 150)], DYL)
    cv.rect(0, 150, 256, 42, DYL)


def rocks_and_palm(cv):
    for rx, ry in ((30, 164), (150, 170), (230, 160)):
        cv.ellipse(rx, ry, 8, 5, GRY)
        cv.ellipse(rx - 2, ry - 2, 3, 2, WHT)
    cv.rect(86, 104, 5, 50, DRD)
    for ang in ((-20, -6), (20, -6), (-16, 6), (16, 6)):
        cv.line(88, 104, 88 + ang[0], 104 + ang[1], DGR, 3)


def battlefield(cv):
    for x, y, w, h in ((60, 50, 16, 60), (180, 90, 16, 60), (100, 40, 56, 12), (100, 150, 56, 12),
                       (120, 90, 16, 16)):
        cv.rect(x, y, w, h, GRY)
        for yy in range(y, y + h, 6):
            cv.hline(x, x + w - 1, yy, DRD)
    for tx, ty in ((30, 120), (220, 40), (150, 120), (90, 124)):
        cv.dither(tx, ty, 8, 8, DGR, MGR)
        cv.rect(tx + 2, ty + 2, 4, 4, DGR)


def shells(cv):
    cv.circle(120, 178, 2, BLK)
    cv.circle(40, 90, 2, BLK)
    cv.hline(62, 96, 60, BLK)
    cv.circle(100, 60, 2, WHT)


def court(surface, lines):
    """A tennis court in perspective with its net."""
    top, bot = 44, 184

    def xat(x_top, x_bot, y):
        return x_top + (x_bot - x_top) * (y - top) / (bot - top)

    def draw(cv):
        cv.polygon([(60, top), (196, top), (244, bot), (12, bot)], surface)
        for (xt, xb) in ((60, 12), (196, 244), (78, 40), (178, 216)):
            cv.line(int(xt), top, int(xb), bot, lines)
        cv.hline(60, 196, top, lines)
        cv.hline(12, 244, bot, lines)
        for y in (70, 158):
            cv.hline(int(xat(78, 40, y)), int(xat(178, 216, y)), y, lines)
        cv.line(128, 70, 128, 158, lines)
        ny = 110
        nl, nr = int(xat(60, 12, ny)) - 6, int(xat(196, 244, ny)) + 6
        cv.rect(nl, ny - 8, nr - nl, 8, BLK)
        for x in range(nl, nr, 3):
            cv.vline(x, ny - 8, ny - 1, GRY)
        cv.hline(nl, nr, ny - 9, WHT)
        cv.rect(nl - 2, ny - 12, 2, 14, GRY)
        cv.rect(nr, ny - 12, 2, 14, GRY)
    return draw


def ball_and_shadow(cv):
    cv.circle(116, 96, 2, LYL)
    cv.ellipse(116, 122, 2, 1, BLK)


def bunting(band_a, band_b):
    def draw(cv):
        for k in range(8):
            cv.rect(0, k * 3, 256, 3, band_a if k % 2 else band_b)
            cv.rect(0, 189 - k * 3, 256, 3, band_a if k % 2 else band_b)
    return draw


def ticker(text, colour):
    """A framed line of running text with its cursor block."""
    def draw(cv):
        cv.rect(16, 128, 224, 30, BLK)
        cv.frame(16, 128, 224, 30, colour, 2)
        draw_text(cv, 24, 139, text, colour, 1)
        cv.rect(24 + text_width(text) + 2, 138, 6, 9, colour)
    return draw


def liner_and_iceberg(cv):
    cv.rect(0, 64, 256, 2, LBL)
    cv.polygon([(190, 66), (206, 30), (214, 40), (224, 26), (240, 66)], WHT)
    cv.polygon([(206, 30), (214, 40), (212, 66), (200, 66)], CYN)
    hx = 24
    cv.polygon([(hx, 52), (hx + 140, 52), (hx + 132, 66), (hx + 6, 66)], BLK)
    cv.rect(hx + 6, 62, 126, 4, MRD)
    cv.rect(hx + 12, 44, 116, 8, WHT)
    for k in range(4):
        fx = hx + 24 + k * 26
        cv.rect(fx, 28, 12, 16, DYL)
        cv.rect(fx, 28, 12, 4, BLK)
    for k in range(14):
        cv.rect(hx + 12 + k * 9, 55, 2, 2, LYL)


def river(cv):
    cv.rect(0, 72, 256, 72, DBL)
    for y, off in ((80, 10), (100, 60), (120, 30)):
        for x in range(off, 256, 90):
            cv.rect(x, y, 50, 12, DRD)
            cv.rect(x, y, 50, 2, LRD)
            cv.ellipse(x + 49, y + 6, 3, 6, DYL)
    for x in range(0, 256, 40):
        cv.ellipse(x + 20, 138, 6, 3, MGR)
    cv.rect(0, 144, 256, 14, MAG)
    cv.rect(0, 158, 256, 18, BLK)
    cv.rect(0, 176, 256, 16, MGR)


def snowy_house(cv):
    cv.ellipse(60, 190, 120, 36, WHT)
    cv.ellipse(210, 196, 110, 40, WHT)
    cv.rect(176, 124, 52, 36, DRD)
    cv.polygon([(170, 126), (202, 100), (234, 126)], WHT)
    cv.rect(184, 134, 12, 10, LYL)
    cv.rect(206, 140, 12, 20, BLK)


XMAS_TREE_X, XMAS_TREE_Y = 84, 40


def xmas_tree(cv):
    tx, ty = XMAS_TREE_X, XMAS_TREE_Y
    for w, y in ((24, 50), (34, 74), (44, 100), (54, 126)):
        cv.polygon([(tx, ty + (y - 50) + 4), (tx - w, y + 30), (tx + w, y + 30)], DGR)
        cv.polygon([(tx, ty + (y - 50) + 8), (tx - w + 8, y + 28), (tx - w, y + 30), (tx, y + 30)],
                   MGR)
    cv.rect(tx - 6, 156, 12, 14, DRD)


def baubles_and_presents(cv):
    for k, (bx, by) in enumerate(((72, 76), (94, 82), (66, 104), (100, 110), (84, 96), (58, 140),
                                  (110, 138), (80, 130), (92, 150), (70, 154))):
        cv.circle(bx, by, 2, (MRD, LYL, MAG, CYN)[k % 4])
    cv.rect(112, 160, 16, 12, MRD)
    cv.vline(119, 160, 171, LYL)
    cv.rect(132, 164, 12, 8, LBL)
    cv.vline(137, 164, 171, WHT)


def colour_bars(cv):
    bw = 256 // 16
    for i in range(16):
        cv.rect(i * bw, 16, bw, 80, i)
        draw_text(cv, i * bw + 2, 98, '%X' % i, WHT)
    # crosshatch for convergence
    for x in range(0, 256, 16):
        cv.vline(x, 112, 175, GRY)
    for y in range(112, 176, 16):
        cv.hline(0, 255, y, GRY)
    cv.hline(0, 255, 175, GRY)
    cv.ring(128, 144, 28, WHT)
    cv.ring(128, 144, 14, WHT)


def key_grid(cv):
    rows = ['1234567890:-', 'QWERTYUIOP=', 'ASDFGHJKL;', 'ZXCVBNM,./']
    for j, row in enumerate(rows):
        for i, ch in enumerate(row):
            x, y = 12 + j * 6 + i * 19, 30 + j * 22
            pressed = ch == 'Q'
            cv.rect(x, y, 17, 18, BLK)
            cv.rect(x, y, 16, 17, LYL if pressed else GRY)
            cv.rect(x + 1, y + 1, 14, 14, MRD if pressed else WHT)
            draw_text(cv, x + 5, y + 4, ch, WHT if pressed else BLK)
    cv.rect(60, 118, 140, 16, GRY)
    cv.rect(61, 119, 138, 13, WHT)


SELF_TEST = [('RAM', 'OK'), ('VIDEO RAM', 'OK'), ('SOUND', 'OK'), ('JOYSTICK 1', 'OK'),
             ('JOYSTICK 2', 'OK'), ('CASSETTE', '--')]


def self_test(cv):
    import math
    # sprite test: 4x4 coloured squares
    for j in range(4):
        for i in range(4):
            cv.rect(140 + i * 26, 28 + j * 18, 22, 14, 1 + ((i + j * 4) % 15))
    # tone sweep
    cv.rect(8, 112, 240, 52, DBL)
    cv.frame(8, 112, 240, 52, LBL)
    prev = None
    for x in range(236):
        y = 138 + int(20 * math.sin(x * x / 900.0))
        if prev is not None:
            cv.line(10 + x - 1, prev, 10 + x, y, LYL)
        prev = y


BLOCK_SHAPES = [
    ['##', '##'], ['####'], ['.#.', '###'], ['#..', '###'], ['..#', '###'], ['##.', '.##'],
    ['.##', '##.'],
]


def well(cv):
    cell = 8
    wx, wy, cols, rows = 88, 24, 10, 20
    cv.rect(wx - 4, wy, cols * cell + 8, rows * cell + 4, GRY)
    cv.rect(wx, wy, cols * cell, rows * cell, BLK)
    palette = [MRD, LYL, MGR, CYN, MAG, LBL, DYL]

    def block(cx, cy, col):
        x, y = wx + cx * cell, wy + cy * cell
        cv.rect(x, y, cell, cell, col)
        cv.hline(x, x + cell - 1, y, WHT)
        cv.vline(x, y, y + cell - 1, WHT)
        cv.hline(x, x + cell - 1, y + cell - 1, BLK)
        cv.vline(x + cell - 1, y, y + cell - 1, BLK)

    heights = [3, 5, 4, 2, 6, 5, 3, 4, 5, 2]
    for cx, h in enumerate(heights):
        for k in range(h):
            if (cx * 3 + k * 5) % 11 != 0:
                block(cx, rows - 1 - k, palette[(cx + k * 2) % 7])
    for (dx, dy) in ((0, 0), (1, 0), (2, 0), (1, 1)):
        block(3 + dx, 6 + dy, MAG)


def next_block(cv):
    cv.rect(188, 44, 44, 28, BLK)
    for j, row in enumerate(BLOCK_SHAPES[3]):
        for i, ch in enumerate(row):
            if ch == '#':
                cv.rect(196 + i * 8, 50 + j * 8, 7, 7, CYN)


ROOM_CELL, ROOM_Y = 16, 24
ROOM = [
    "################",
    "#......#.......#",
    "#.####.#.#####.#",
    "#.#....#.....#.E",
    "#.#.######.#.#.#",
    "#...#......#...#",
    "###.#.######.###",
    "#.....#......#.#",
    "#.###.#.####...#",
    "################",
]


def brick_room(cv):
    s = ROOM_CELL
    for j, row in enumerate(ROOM):
        for i, ch in enumerate(row):
            x, y = i * s, ROOM_Y + j * s
            if ch == '#':
                cv.rect(x, y, s, s, DRD)
                for k in range(0, s, 4):
                    cv.hline(x, x + s - 1, y + k, BLK)
                    off = 0 if (k // 4) % 2 == 0 else 4
                    for bx in range(x + off, x + s, 8):
                        cv.vline(bx, y + k, y + k + 3, BLK)
            elif ch == 'E':
                cv.rect(x, y, s, s, MGR)
                cv.rect(x + 3, y + 2, 10, 14, BLK)
                cv.set(x + 10, y + 9, LYL)


def room_at(i, j, dx, dy):
    return i * ROOM_CELL + dx, ROOM_Y + j * ROOM_CELL + dy


def sine_plot(cv):
    import math
    # what the listing draws: a sine wave of dots
    for x in range(0, 240, 3):
        y = 150 + int(24 * math.sin(x / 20.0))
        cv.rect(8 + x, y, 2, 2, 1)
    cv.hline(8, 248, 150, 1)


def monitor_frame(cv):
    cv.frame(0, 0, 256, 12, 1)


def monitor_dump():
    r = Rng(11)
    lines = ['HA.P. MONITOR', '']
    for k in range(14):
        lines.append('%04X: %s' % (0x4000 + 6 * k, ' '.join('%02X' % (r.next() & 0xFF) for _ in range(6))))
    return lines + ['', 'A=00 X=3F Y=10 S=FF', '>D 4054']


# --- the table ---------------------------------------------------------------

PEOPLE = {'h': BLK, 's': LRD, 'l': DBL}


def tennis(ident, backdrop, surface, title_c, sub, sub_c, shirt_a, shirt_b, score, extra=()):
    """The four tennis cartridges differ only in colours and captions."""
    return Scene(ident, backdrop, Title('TENNIS', title_c, BLK, scale=3), [
        *([Centre(28, sub, sub_c)] if sub else []),
        court(surface, WHT),
        Sprite(140, 60, PLAYER, {'h': BLK, 's': LRD, 'w': shirt_a, 'r': BLK, 'b': WHT, 'k': BLK}),
        Sprite(90, 140, PLAYER, {'h': DRD, 's': LRD, 'w': shirt_b, 'r': BLK, 'b': WHT, 'k': BLK}, 2,
               flip=True),
        ball_and_shadow,
        Text(6, 36 if sub else 30, score, WHT),
        *extra,
    ])


def stacked(y, lines):
    """Centred lines (text, scale, colour) one under the other from y."""
    out = []
    for s, scale, col in lines:
        out.append(Centre(y, s, col, scale, BLK))
        y += 7 * scale + 8
    return out


def werben(ident, lines, backdrop, band_a, band_b, fg, message):
    """The advertising cartridge's screen, German and English."""
    return Scene(ident, backdrop, None, [
        bunting(band_a, band_b),
        *stacked(40, lines),
        ticker(message, fg),
    ])


def police_jump(ident, night):
    fg = LYL if night else WHT
    sky = ([Dots(16, 40, [WHT, LYL], (0, 24, 256, 60)), Disc(40, 40, 10, LYL), Disc(45, 37, 9, TR)]
           if night else [Disc(216, 40, 10, LYL), Disc(70, 44, 18, WHT, 5)])
    walls = (BLK, DRD, DBL, BLK, DRD) if night else (GRY, DRD, LRD, GRY, DYL)
    cop = {'b': LBL if night else DBL, 's': LRD, 'y': LYL}
    thief = {'k': BLK, 'w': WHT, 's': LRD, 'g': GRY}
    return Scene(ident, DBL if night else LBL, Title('POLICE JUMP', fg, BLK, y=6), [
        Text(200, 10, 'R2' if night else 'R1', fg),
        *sky,
        roofs(walls, LYL if night else CYN, night),
        Rect(0, 176, 256, 16, BLK),
        *([Sprite(120, 104, COP, cop, 2), Sprite(176, 80, THIEF, thief, 2),
           Line(110, 128, 118, 112, WHT)]
          if night else
          [Sprite(58, 70, COP, cop, 2), Sprite(122, 90, THIEF, thief, 2), jump_arc]),
        Hud(180, 'SCORE 00120' if night else 'SCORE 00450', 'JUMPS 4', fg),
    ])


SCENES_TABLE = [
    Scene('Im_ScreenShotAirSea', LBL, Title('AIR/SEA ATTACK', WHT, DBL, bar=(0, 22, BLK)), [
        clouds(((40, 44), (196, 36), (120, 58)), (16, 5), (10, -3), (9, 5)),
        airsea_sea,
        Sprite(30, 66, PLANE, {'a': GRY, 'b': BLK, 'w': CYN}, 2),
        Sprite(170, 56, PLANE, {'a': DRD, 'b': BLK, 'w': WHT}, 2, flip=True),
        Sprite(20, 82, SHIP, {'k': BLK, 'g': GRY, 'h': DRD}, 2),
        Sprite(180, 86, SHIP, {'k': BLK, 'g': GRY, 'h': BLK}, 1, flip=True),
        airsea_gunsight,
        Hud(181, 'SCORE 001250', 'SHIPS 5', LYL, bar=(176, 16, BLK)),
    ]),
    Scene('Im_ScreenshotAstroPib', BLK, Title('ASTRO PINBALL', CYN, DBL), [
        Dots(2, 60, [WHT, GRY, LYL]),
        pinball_table,
        *[Sprite(x - 2, y - 2, BONUS_STAR, {'y': LYL})
          for x, y in ((96, 120), (128, 130), (160, 116), (112, 44), (144, 44))],
        Disc(140, 150, 3, WHT),
        Rect(139, 149, 1, 1, GRY),
        Text(8, 40, '1UP', LYL), Text(8, 52, '004750', WHT),
        Text(8, 76, 'HI', LYL), Text(8, 88, '012000', WHT),
        Text(204, 40, 'BALL', LYL), Text(204, 52, '2', WHT),
        Text(204, 76, 'GAME', LYL), Text(204, 88, '14', WHT),
    ]),
    Scene('Im_ScreenShotAutoCh', DGR, Title('AUTO CHASE', LYL, DRD, bar=(0, 22, BLK)), [
        Dots(3, 400, [MGR], (0, 22, 256, 170), over=True),
        town_roads,
        Sprite(100, 80, CAR, {'k': BLK, 'r': MRD, 'w': CYN}),
        Sprite(40, 32, CAR, {'k': BLK, 'r': DBL, 'w': WHT}),
        Sprite(190, 128, rot90(CAR), {'k': BLK, 'r': DBL, 'w': WHT}),
        town_flags,
        Rect(0, 182, 256, 10, BLK),
        Text(6, 183, 'FUEL', LYL),
        Rect(34, 184, 60, 5, MGR),
        Text(160, 183, 'SCORE 0340', WHT),
    ]),
    TextScreen('Im_ScreenshotBasic82a', (0, 0, 0), (240, 240, 240), [
        'CREATIVISION BASIC', 'VERSION 1982 R1', '', 'READY',
        '10 REM COUNT TO TEN', '20 FOR I=1 TO 10', '30 PRINT I;', '40 NEXT I', '50 PRINT',
        '60 PRINT "DONE"', 'RUN', ' 1  2  3  4  5  6  7', ' 8  9  10', 'DONE', 'READY',
    ], cursor=(0, 15)),
    TextScreen('Im_ScreenShotBasic82b', (24, 28, 150), (250, 250, 250), [
        'CREATIVISION BASIC', 'VERSION 1982 R2', '', 'READY',
        '10 INPUT "NAME";N$', '20 PRINT "HELLO ";N$', '30 GOTO 10', 'RUN',
        'NAME? WIZZARD', 'HELLO WIZZARD', 'NAME? ', '', 'BREAK IN 10', 'READY',
    ], cursor=(0, 14)),
    TextScreen('Im_ScreenshotBasic83', (0, 0, 0), (104, 214, 120), [
        'BASIC 1983', 'READY', '10 GR', '20 FOR X=0 TO 79', '30 PLOT X,20+8*SIN(X/7)',
        '40 NEXT X', 'RUN',
    ], extra=sine_plot),
    TextScreen('Im_ScreenShotBasic83h', (24, 100, 40), (236, 222, 150), [
        'BASIC 1983  *FAST*', 'READY', '10 T=TIME', '20 FOR I=1 TO 1000', '30 A=A+I', '40 NEXT I',
        '50 PRINT A,TIME-T', 'RUN', ' 500500      4.2', 'READY', '', 'SPEED PATCH ACTIVE',
    ], cursor=(0, 12)),
    TextScreen('Im_ScreenShotBasicVTL', (232, 232, 222), (30, 30, 120), [
        '** VTL BASIC 1983 **', '', 'OK', '10 CLS', '20 A=5', '30 B=7', '40 PRINT "A*B=";A*B',
        '50 IF A<B THEN 70', '60 END', '70 PRINT "A IS SMALLER"', 'RUN', 'A*B= 35',
        'A IS SMALLER', 'OK',
    ], cursor=(0, 14)),
    TextScreen('Im_ScreenShotHapmon', (0, 0, 0), (76, 226, 238), monitor_dump(), cursor=(7, 19),
               extra=monitor_frame),
    Scene('Im_ScreenShotChopper', LBL, Title('CHOPPER RESCUE', WHT, DBL, y=6), [
        clouds(((50, 40), (180, 32), (230, 60)), (14, 5), (-8, 2), (8, 4)),
        city_on_fire,
        Rect(0, 168, 256, 24, MGR), Rect(0, 168, 256, 2, DGR),
        Rect(190, 160, 56, 8, GRY), Text(214, 161, 'H', WHT),
        Sprite(120, 70, HELICOPTER, {'k': BLK, 'r': MRD, 'c': CYN}, 2, flip=True),
        Rect(150, 90, 1, 31, BLK),
        Sprite(146, 120, PERSON, dict(PEOPLE, b=DYL)),
        *[Sprite(x, 158, PERSON, dict(PEOPLE, b=WHT)) for x in (100, 112, 200)],
        Hud(183, 'SAVED 03', 'LEFT 12', LYL, bar=(182, 10, BLK)),
    ]),
    Scene('Im_ScreenShotCrazyC', BLK, Title('CRAZY CHICKY', LYL, DRD), [
        chicky_maze,
        Sprite(*maze_cell(7, 7), CHICK, {'y': LYL, 'k': BLK, 'o': MRD}),
        *[Sprite(*maze_cell(i, j), HEN, {'r': col, 'w': WHT, 'k': BLK})
          for i, j, col in ((20, 3, MAG), (9, 9, DBL), (25, 11, MGR))],
        Hud(136, 'SCORE 000880', 'HI 004200', WHT, bar=(130, 62, BLK)),
        Text(6, 150, 'CHICKS', LYL),
        *[Sprite(50 + k * 14, 148, CHICK, {'y': LYL, 'k': BLK, 'o': MRD}) for k in range(3)],
        Centre(168, 'GAME 01  PLAYER 1', CYN),
    ]),
    Scene('Im_ScreenShotCrazyP', BLK, Title('CRAZY PUCKER', WHT, MAG), [
        pucker_maze,
        *[Sprite(*maze_cell(i, j), MOONIE, {'m': col, 'w': WHT, 'k': BLK})
          for i, j, col in ((5, 3, LRD), (24, 7, CYN), (12, 5, MGR))],
        Hud(136, '1UP 002310', 'HI 010000', WHT, bar=(130, 62, BLK)),
        Centre(154, 'ALSO: CRAZY MOONIE', LBL),
        Centre(166, 'CRAZY CHEWY', LBL),
    ]),
    Scene('Im_ScreenShotDeepSea', DBL, Title('DEEP SEA ADVENTURE', WHT, DBL, bar=(0, 34, LBL)), [
        deepsea_surface,
        Dots(10, 90, [LYL], (0, 166, 256, 26), over=True),
        deepsea_bed,
        Sprite(62, 96, DIVER, {'g': GRY, 'k': BLK, 'f': DGR, 'y': LYL, 'c': CYN, 's': LRD}, 2),
        bubbles,
        Sprite(180, 80, FISH, {'o': MRD, 't': LRD, 'w': WHT, 'k': BLK}, 2, flip=True),
        Sprite(30, 60, FISH, {'o': LYL, 't': DYL, 'w': WHT, 'k': BLK}),
        Sprite(200, 120, FISH, {'o': MAG, 't': MAG, 'w': WHT, 'k': BLK}, flip=True),
        Sprite(10, 128, SHARK, {'g': GRY, 'w': WHT, 'k': BLK}, 2),
        Hud(183, 'AIR', 'GOLD 02  SCORE 0600', LYL, bar=(182, 10, BLK)),
        Rect(26, 184, 50, 5, CYN),
    ]),
    Scene('Im_ScreenShotLocomot', LBL, Title('LOCOMOTIVE', WHT, DBL, y=6), [
        Disc(220, 40, 12, LYL),
        Disc(60, 140, 90, DGR, 40),
        Disc(200, 145, 100, MGR, 34),
        railway,
        Hud(182, 'STATION 3', 'TIME 1:45', LYL, bar=(180, 12, BLK)),
    ]),
    Scene('Im_ScreenShotMouseP', CYN, Title('MOUSE PUZZLE', WHT, BLK, y=6, bar=(2, 22, DBL)), [
        tile_board,
        Sprite(51, 41, MOUSE, {'g': DBL, 'p': LRD, 'k': WHT}, 2),
        cheese,
        Sprite(116, 104, CAT, {'k': MAG, 'w': WHT}, 2, flip=True),
        Hud(180, 'MOVES 017', 'LEVEL 2', WHT, bar=(176, 16, DBL)),
    ]),
    Scene('Im_ScreenShotMusicMak', LYL, Title('MUSIC MAKER', WHT, BLK, y=6, bar=(2, 22, DRD)), [
        staff,
        Sprite(20, 36, CLEF, {'k': BLK}, 2),
        notes_and_keys,
        Text(16, 98, 'RHYTHM: WALTZ', DRD),
        Text(150, 98, 'TEMPO 120', DRD),
        Text(16, 110, 'VOICE: FLUTE', DBL),
        keyboard,
    ]),
    Scene('Im_ScreenShotPlanetD', BLK, Title('PLANET DEFENDER', LGR, DGR), [
        Dots(15, 90, [WHT, GRY, LBL, LYL]),
        planet,
        Disc(210, 50, 8, DYL), Disc(213, 47, 8, TR),
        Sprite(40, 96, DEFENDER, {'c': CYN, 'w': WHT}, 2),
        laser,
        Sprite(150, 84, SAUCER, {'w': GRY, 'm': MAG, 'y': LYL}, 2),
        Sprite(190, 120, SAUCER, {'w': GRY, 'm': MRD, 'y': LYL}),
        Sprite(120, 60, SAUCER, {'w': GRY, 'm': MRD, 'y': LYL}),
        sparks,
        Hud(26, 'SCORE 003100', 'SHIPS 3', WHT),
    ]),
    police_jump('Im_ScreenShotPoliceJ1', False),
    police_jump('Im_ScreenShotPoliceJ2', True),
    Scene('Im_ScreenShotSoccer', MGR, Title('SOCCER', WHT, DBL, bar=(0, 22, BLK)), [
        *[Rect(x, 22, 16, 170, DGR) for x in range(0, 256, 32)],
        pitch,
        *[Sprite(x, y, PERSON, {'h': BLK, 's': LRD, 'b': MRD, 'l': WHT})
          for x, y in ((60, 60), (90, 120), (110, 90), (40, 140), (150, 70))],
        *[Sprite(x, y, PERSON, {'h': BLK, 's': LRD, 'b': DBL, 'l': WHT})
          for x, y in ((170, 110), (200, 60), (140, 140), (220, 100), (180, 150))],
        Disc(134, 116, 2, WHT),
        Rect(134, 116, 1, 1, BLK),
        Text(8, 10, 'RED 1', LRD),
        Text(248, 10, '0 BLUE', LBL, align='right'),
    ]),
    Scene('Im_ScreenShotSonicInv', BLK, Title('SONIC INVADER', MAG, DBL), [
        Hud(22, 'SCORE 0290', 'HI 1500', WHT),
        invaders,
        Sprite(120, 168, CANNON, {'c': CYN}),
        shots,
        Text(6, 181, 'LIVES', WHT),
        *[Sprite(44 + k * 18, 181, CANNON, {'c': CYN}) for k in range(2)],
    ]),
    Scene('Im_ScreenShotStoneAge', LYL, Title('STONE AGE', DRD, WHT, y=6), [
        Disc(40, 40, 14, WHT),
        volcano,
        Dots(19, 120, [DRD], (0, 152, 256, 40), over=True),
        rocks_and_palm,
        Sprite(40, 120, CAVEMAN, {'h': DRD, 's': LRD, 'k': BLK, 'o': DYL, 'c': BLK}, 2),
        Sprite(136, 116, DINO, {'g': MGR, 'k': BLK}, 2, flip=True),
        Hud(182, 'SCORE 00700', 'STAGE 1', BLK),
    ]),
    Scene('Im_ScreenShotTankAtk', DYL, Title('TANK ATTACK', LGR, DGR, bar=(0, 22, BLK)), [
        Dots(20, 300, [LYL], (0, 22, 256, 170), over=True),
        battlefield,
        Sprite(28, 50, rot90(TANK), {'c': BLK, 't': BLK, 'b': MGR}, 2),
        Sprite(204, 150, rot90(rot90(rot90(TANK))), {'c': BLK, 't': BLK, 'b': MRD}, 2),
        shells,
        Text(4, 184, 'GREEN 03', MGR),
        Text(252, 184, 'RED 02', MRD, align='right'),
    ]),
    tennis('Im_ScreenShotTennis', DGR, MGR, WHT, 'GRASS COURT', LYL, WHT, WHT, '15-30'),
    tennis('Im_ScreenShotTennisCS', MRD, LRD, WHT, None, None, MRD, WHT, '40-15',
           extra=[Rect(0, 30, 256, 10, WHT), Centre(32, 'SPECIAL EDITION', MRD)]),
    tennis('Im_ScreenShotTennisDS1', BLK, DYL, LYL, 'WIZZARD EDITION R1', CYN, LBL, MRD, '30-30'),
    tennis('Im_ScreenShotTennisDS2', DBL, LBL, CYN, 'WIZZARD EDITION R2', LYL, MRD, LYL, 'DEUCE'),
    werben('Im_ScreenShotWerben', [('WERBEN', 3, LYL), ('++++', 2, WHT), ('INFORMIEREN', 2, CYN)],
           DBL, MAG, LBL, LYL, 'IHRE ANZEIGE HIER ++++'),
    werben('Im_ScreenShotWerbenE', [('ADVERTISE', 3, WHT), ('++++', 2, LYL), ('INFORM', 2, LGR)],
           DRD, DYL, MRD, WHT, 'YOUR MESSAGE HERE ++++'),
    Scene('Im_ScreenShotTitfrdm1', DBL, Title('TITANIC FROGGER', LGR, DGR, bar=(0, 24, BLK)), [
        Dots(33, 30, [WHT, GRY], (0, 24, 256, 40)),
        liner_and_iceberg,
        river,
        Sprite(120, 168, FROG, {'g': LGR, 'w': WHT, 'k': BLK, 'y': LYL}, 2),
        Text(6, 162, 'DEMO 1.0', WHT),
        Text(150, 162, 'HOP TO SAFETY!', LYL),
    ]),
    Scene('Im_ScreenShotXmasdem1', DBL, Title('MERRY CHRISTMAS', WHT, MRD, y=8), [
        Disc(220, 44, 9, LYL), Disc(216, 41, 8, TR),
        snowy_house,
        xmas_tree,
        Sprite(XMAS_TREE_X - 5, XMAS_TREE_Y - 2, TREE_STAR, {'y': LYL}),
        baubles_and_presents,
        Dots(35, 120, [WHT, WHT, GRY], (0, 24, 256, 150)),
        Text(6, 182, 'CHRISTMAS DEMO 1.0', BLK),
    ]),
    Scene('Im_ScreenShotDiagA', BLK, None, [
        Text(8, 4, 'DIAGNOSTIC A - VIDEO', WHT, mono=8),
        colour_bars,
        Text(8, 181, 'PATTERN 2 OF 4', LYL, mono=8),
    ]),
    Scene('Im_ScreenShotDiagB', DBL, None, [
        Text(8, 6, 'DIAGNOSTIC B - KEYBOARD', WHT, mono=8),
        key_grid,
        Text(112, 122, 'SPACE', BLK),
        Text(8, 146, 'LAST KEY: Q   CODE 51', LYL, mono=8),
        Text(8, 160, 'HANDSET 1  OK', LGR, mono=8),
        Text(8, 174, 'HANDSET 2  --', GRY, mono=8),
    ]),
    Scene('Im_ScreenShotDiagDemo', BLK, Title('DIAGNOSTIC DEMO', WHT, BLK, y=3, bar=(0, 20, DGR)), [
        self_test,
        *[layer for k, (name, result) in enumerate(SELF_TEST) for layer in (
            Text(10, 30 + k * 12, (name + ' ' + '.' * 12)[:13], WHT, mono=6),
            Text(96, 30 + k * 12, result, LGR if result == 'OK' else GRY, mono=6))],
        Text(8, 172, 'VERSION 1.0', CYN, mono=6),
        Text(150, 172, 'ALL PASSED', LGR, mono=6),
    ]),
    Scene('Im_ScreenShotBlocksv1', DBL, Title('BLOCKS', WHT, BLK), [
        well,
        *[Text(8, y, s, c) for y, s, c in ((32, 'SCORE', LYL), (44, '001240', WHT), (68, 'LINES', LYL),
                                           (80, '012', WHT), (104, 'LEVEL', LYL), (116, '2', WHT))],
        Text(192, 32, 'NEXT', LYL),
        next_block,
        Text(192, 150, 'GAME 1', WHT),
        Text(192, 162, '1 PLAYER', WHT),
    ]),
    Scene('Im_ScreenShotEscapev1', BLK, Title('ESCAPE', LRD, DRD), [
        brick_room,
        Sprite(*room_at(1, 9, 5, 3), PERSON, {'h': LYL, 's': LRD, 'b': CYN, 'l': LBL}),
        Sprite(*room_at(9, 5, 3, 4), GHOST, {'k': MAG, 'w': WHT}),
        Sprite(*room_at(12, 7, 3, 5), KEY, {'y': LYL}),
        Rect(214, ROOM_Y + 2 * ROOM_CELL + 3, 27, 11, MGR),
        Text(217, ROOM_Y + 2 * ROOM_CELL + 5, 'EXIT', BLK),
        Rect(0, 184, 256, 8, BLK),
        Text(6, 184, 'KEYS 1', LYL),
        Text(250, 184, 'ROOM 04', LYL, align='right'),
    ]),
]

# The screenshot identifiers, written once: the catalogue's pictures, the
# resource list and the check of the committed files all follow this table.
SCREENS = {s.ident: s.render for s in SCENES_TABLE}
assert len(SCREENS) == len(SCENES_TABLE), 'a screenshot identifier appears twice'


# --------------------------------------------------------------------------
# Background, logo, icons, glyphs (RGB art; palettes come from the art)
# --------------------------------------------------------------------------

BAYER4 = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def lerp(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def draw_background():
    w, h = 700, 370
    cv = Canvas(w, h, (0, 0, 0))
    shades = [(232, 238, 247), (238, 243, 250), (244, 247, 252), (250, 251, 254)]
    # a soft top-to-bottom lightening, ordered-dithered between four shades
    for y in range(h):
        level = y / (h - 1) * (len(shades) - 1)
        for x in range(w):
            t = level + (BAYER4[y & 3][x & 3] + 0.5) / 16 - 0.5
            i = min(max(int(round(t)), 0), len(shades) - 1)
            cv.px[y * w + x] = shades[i]
    shadow = (214, 222, 234)
    # soft shadows under the list and the screenshot frame
    for (x, y, ww, hh) in ((8, 8, 416, 196), (432, 8, 260, 196)):
        cv.rect(x + 3, y + hh, ww, 3, shadow)
        cv.rect(x + ww, y + 3, 3, hh, shadow)
    # the details card, with a thin stripe of the console's colours on top
    panel, edge = (252, 253, 255), (200, 210, 226)
    cv.rect(4, 210, 692, 156, panel)
    cv.frame(4, 210, 692, 156, edge)
    stripe = [(240, 150, 146), (236, 214, 140), (140, 210, 150), (150, 160, 236)]
    seg = 690 // len(stripe)
    for k, col in enumerate(stripe):
        cv.rect(5 + k * seg, 211, seg if k < 3 else 690 - 3 * seg, 2, col)
    for k in range(2):
        cv.set(4 + k * 691, 210, shades[0])
        cv.set(4 + k * 691, 365, shades[-1])
    return cv


# The logo's cartridge motif; ui/Pictures.cpp cuts this square out for the
# larger window icon. Keep both in step.
LOGO_MOTIF_RECT = (8, 8, 82, 82)

INK = (28, 34, 52)


def cartridge(cv, x, y, w, h, body_top, body_bot, rim, label, stripes, pins, shade=True):
    """A game cartridge seen from the front; all RGB. Gradients when shade."""
    for yy in range(h):
        t = yy / max(h - 1, 1)
        col = lerp(body_top, body_bot, t) if shade else body_top
        inset = 0
        if yy < 2:
            inset = 2 - yy
        cv.hline(x + inset, x + w - 1 - inset, y + yy, col)
    cv.frame(x, y, w, h, rim)
    # grip ridges on the top edge
    for k in range(3):
        gy = y + 3 + k * max(h // 22, 2)
        cv.hline(x + w // 4, x + 3 * w // 4, gy, rim)
    # the label
    lx, ly, lw, lh = x + w // 7, y + h // 5, w - 2 * (w // 7), h * 9 // 20
    cv.rect(lx, ly, lw, lh, label)
    sh = max(lh // 8, 1)
    for k, col in enumerate(stripes):
        cv.rect(lx, ly + lh - (len(stripes) - k) * sh, lw, sh, col)
    # the edge connector
    py = y + h - max(h // 8, 2)
    for px in range(x + w // 5, x + w - w // 5, max(w // 10, 2)):
        cv.rect(px, py, max(w // 20, 1), max(h // 10, 2), pins)
    return lx, ly, lw, lh


def draw_logo():
    w, h = 320, 98
    white = (255, 255, 255)
    cv = Canvas(w, h, white)
    mx, my, mw, mh = LOGO_MOTIF_RECT
    # a soft disc behind the cartridge
    for yy in range(mh):
        for xx in range(mw):
            dx, dy = xx - mw / 2 + 0.5, yy - mh / 2 + 0.5
            d = (dx * dx + dy * dy) ** 0.5 / (mw / 2)
            if d <= 1.0:
                cv.set(mx + xx, my + yy, lerp((214, 228, 250), (246, 249, 254), d))
    stripes = [(232, 84, 80), (226, 200, 90), (44, 176, 70), (86, 88, 220)]
    lx, ly, lw, lh = cartridge(cv, mx + 16, my + 8, 50, 66, (92, 100, 124), (44, 48, 64),
                               (24, 26, 36), (246, 244, 236), stripes, (226, 190, 90))
    # a joystick drawn on the label
    jx, jy = lx + lw // 2, ly + 4
    cv.rect(jx - 7, jy + 12, 14, 4, INK)
    cv.rect(jx - 1, jy + 4, 2, 9, INK)
    cv.circle(jx, jy + 3, 3, (232, 84, 80))
    cv.set(jx - 1, jy + 2, (250, 200, 196))
    # the wordmark, 4x pixels, with a vertical gradient, outline and shadow
    word, scale = 'Zelvani', 4
    tx, ty = 104, 16
    ui_x = tx + text_width(word, scale) + 4 * scale
    mask = Canvas(w, h, 0)
    for dx in (0, scale // 2):
        draw_text(mask, tx + dx, ty, word, 1, scale)
        draw_text(mask, ui_x + dx, ty, 'UI', 2, scale)
    shadow = (206, 212, 224)
    for y in range(h):
        for x in range(w):
            if mask.get(x, y) and x + 2 < w and y + 2 < h and not mask.get(x + 2, y + 2):
                cv.set(x + 2, y + 2, shadow)
    top_a, bot_a = (70, 96, 226), (28, 40, 120)
    top_b, bot_b = (246, 110, 90), (178, 40, 44)
    y0, y1 = ty, ty + 7 * scale - 1
    for y in range(h):
        for x in range(w):
            m = mask.get(x, y)
            if m:
                t = (y - y0) / (y1 - y0)
                col = lerp(top_a, bot_a, t) if m == 1 else lerp(top_b, bot_b, t)
                cv.set(x, y, col)
                # a one-pixel highlight on each letter's top edge
                if y > 0 and not mask.get(x, y - 1):
                    cv.set(x, y, lerp(col, white, 0.45))
    # the colour rule and the tagline
    rule_w = ui_x + text_width('UI', scale) + scale // 2 - tx
    seg = rule_w // 4
    for k, col in enumerate(stripes):
        cv.rect(tx + k * seg, 56, seg if k < 3 else rule_w - 3 * seg, 4, col)
    draw_text(cv, tx, 68, 'CreatiVision front-end', INK)
    draw_text(cv, tx, 80, 'for the FunnyMu emulator', (96, 104, 124))
    return cv


ICON_KEY = (255, 0, 255)


def draw_icon(size, rich):
    cv = Canvas(size, size, ICON_KEY)
    s = size / 32.0
    stripes = [(232, 84, 80), (226, 200, 90), (44, 176, 70), (86, 88, 220)]
    if not rich:
        # the 16-colour versions keep to flat, classic desktop colours
        stripes = [(255, 0, 0), (255, 255, 0), (0, 128, 0), (0, 0, 255)]
    x, y = int(5 * s), int(1 * s)
    w, h = size - 2 * x, size - int(2 * s)
    if rich:
        lx, ly, lw, lh = cartridge(cv, x, y, w, h, (100, 108, 132), (44, 48, 64), (20, 22, 30),
                                   (246, 244, 236), stripes, (226, 190, 90))
        ink, ball = (28, 34, 52), (232, 84, 80)
    else:
        lx, ly, lw, lh = cartridge(cv, x, y, w, h, (128, 128, 128), None, (0, 0, 0),
                                   (255, 255, 255), stripes, (255, 255, 0), shade=False)
        ink, ball = (0, 0, 0), (255, 0, 0)
    # the joystick of the logo's label, as far as the size allows
    jx = lx + lw // 2
    if size >= 32:
        cv.rect(jx - 4, ly + 8, 8, 2, ink)
        cv.vline(jx, ly + 4, ly + 7, ink)
        cv.rect(jx - 1, ly + 2, 3, 3, ball)
    else:
        cv.rect(jx - 1, ly + 1, 2, 2, ball)
    return cv


def glyph_canvas():
    return Canvas(16, 16, ICON_KEY)


def draw_glyph_emulation():
    """Start emulation: a joystick."""
    cv = glyph_canvas()
    cv.rect(2, 11, 12, 4, (0, 0, 0))
    cv.rect(3, 11, 10, 3, (128, 128, 128))
    cv.hline(3, 12, 11, (192, 192, 192))
    cv.rect(7, 4, 2, 7, (0, 0, 0))
    cv.circle(7, 3, 3, (128, 0, 0))
    cv.circle(7, 3, 2, (255, 0, 0))
    cv.set(6, 2, (255, 255, 255))
    cv.rect(10, 12, 2, 1, (255, 255, 0))
    return cv


def draw_glyph_exit():
    """Exit: a door with an arrow leaving it (two colours)."""
    cv = Canvas(16, 16, (255, 255, 255))
    k = (0, 0, 0)
    cv.frame(1, 1, 8, 14, k)
    cv.polygon([(2, 2), (6, 4), (6, 15), (2, 14)], k)
    cv.hline(8, 14, 8, k)
    cv.hline(8, 14, 7, k)
    cv.line(11, 4, 14, 7, k)
    cv.line(11, 11, 14, 8, k)
    cv.line(12, 4, 15, 7, k)
    cv.line(12, 11, 15, 8, k)
    return cv


def draw_glyph_interface():
    """Configure Zelvani-UI: a small window with sliders."""
    cv = glyph_canvas()
    cv.rect(1, 2, 14, 12, (0, 0, 0))
    cv.rect(2, 3, 12, 10, (255, 255, 255))
    cv.rect(2, 3, 12, 2, (0, 0, 128))
    cv.set(12, 3, (255, 255, 255))
    for k, (yy, pos) in enumerate(((7, 5), (10, 9))):
        cv.hline(3, 12, yy, (128, 128, 128))
        cv.rect(pos, yy - 1, 2, 3, (0, 128, 128) if k else (128, 0, 0))
    return cv


def draw_glyph_funnymu():
    """Configure FunnyMu: a shaded cog."""
    cv = glyph_canvas()
    import math
    cx, cy = 7.5, 7.5
    for y in range(16):
        for x in range(16):
            dx, dy = x - cx, y - cy
            r = math.hypot(dx, dy)
            a = math.atan2(dy, dx)
            tooth = math.cos(a * 8) > 0.2
            outer = 7.2 if tooth else 5.6
            if 2.2 < r <= outer:
                light = 0.5 + 0.5 * (-dx - dy) / (r * 1.42 + 1e-9)
                col = lerp((40, 58, 110), (150, 180, 236), max(0.0, min(1.0, light)))
                if r > outer - 1.0:
                    col = lerp(col, (20, 26, 50), 0.5)
                cv.set(x, y, col)
    return cv


def draw_glyph_readme():
    """View readme: a page with a folded corner and lines of text."""
    cv = glyph_canvas()
    edge = (64, 70, 90)
    for y in range(1, 15):
        for x in range(3, 13):
            cv.set(x, y, lerp((255, 255, 255), (214, 222, 236), (x - 3 + y) / 24.0))
    cv.frame(2, 0, 12, 16, edge)
    cv.polygon([(10, 0), (14, 4), (10, 4)], (176, 186, 206))
    cv.line(10, 0, 13, 3, edge)
    cv.vline(10, 0, 4, edge)
    cv.hline(10, 13, 4, edge)
    for k, y in enumerate((6, 8, 10, 12)):
        cv.hline(4, 11 if k % 2 == 0 else 9, y, lerp((40, 80, 170), (90, 130, 210), k / 3.0))
    cv.rect(0, 0, 2, 16, ICON_KEY)
    cv.rect(14, 0, 2, 16, ICON_KEY)
    cv.set(13, 0, ICON_KEY)
    cv.set(12, 0, ICON_KEY)
    cv.set(13, 1, ICON_KEY)
    return cv


def draw_glyph_folder():
    """Browse folders: an open folder."""
    cv = glyph_canvas()
    art = [
        "................",
        "................",
        "................",
        ".kkkk...........",
        "kbbbbk..........",
        "kbhhbbkkkkkkk...",
        "kbhbbbbbbbbbbk..",
        "kbbkkkkkkkkkkkkk",
        "kbkhhhhhhhhhhhk.",
        "kbkfffffffffffk.",
        "kkffffffffffffk.",
        "kkfffffffffffk..",
        "kffffffffffffk..",
        "kkkkkkkkkkkkk...",
        "................",
        "................",
    ]
    cv.sprite(0, 0, art, {'k': (96, 72, 0), 'b': (200, 160, 40), 'h': (255, 240, 170),
                          'f': (255, 216, 72)})
    return cv


GLYPHS = {
    # name: (draw function, bits per pixel)
    'emulation': (draw_glyph_emulation, 4),
    'exit': (draw_glyph_exit, 1),
    'interface': (draw_glyph_interface, 4),
    'funnymu': (draw_glyph_funnymu, 8),
    'readme': (draw_glyph_readme, 8),
    'folder': (draw_glyph_folder, 4),
}


# --------------------------------------------------------------------------
# .ico container for the four icon images (Windows resource files)
# --------------------------------------------------------------------------

def ico_image(canvas, bpp, palette, key_index):
    """One icon image: the BMP body with doubled height and an AND mask
    marking the key colour as transparent."""
    body = bmp_bytes(canvas, bpp, palette)[14:]
    w, h = canvas.w, canvas.h
    info = bytearray(body[:40])
    struct.pack_into('<i', info, 8, h * 2)
    mask_stride = ((w + 31) // 32) * 4
    mask = bytearray()
    for y in range(h - 1, -1, -1):
        row = [1 if canvas.get(x, y) == key_index else 0 for x in range(w)]
        row += [0] * (-w % 8)
        bits = bytes(sum(row[i + k] << (7 - k) for k in range(8)) for i in range(0, len(row), 8))
        mask += bits + b'\0' * (mask_stride - len(bits))
    return bytes(info) + body[40:] + bytes(mask)


def ico_bytes(images):
    head = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries, data = b'', b''
    for (w, h, bpp, blob) in images:
        ncol = (1 << bpp) if bpp < 8 else 0
        entries += struct.pack('<BBBBHHII', w % 256, h % 256, ncol, 0, 1, bpp, len(blob), offset)
        data += blob
        offset += len(blob)
    return head + entries + data


# --------------------------------------------------------------------------
# Desktop icons: PNG with alpha at the freedesktop sizes (installed copies)
# --------------------------------------------------------------------------

DESKTOP_ICON_SIZES = (16, 32, 48, 64, 128, 256)


def draw_desktop_icon(size):
    """The 256-colour window icon, redrawn at `size`: 16 and 32 are the
    window icon itself; larger sizes scale its cartridge and joystick and
    smooth the ball's rim. Returns rows of (r, g, b, a)."""
    if size <= 32:
        cv = draw_icon(size, True)
    else:
        cv = Canvas(size, size, ICON_KEY)
        s = size / 32.0
        stripes = [(232, 84, 80), (226, 200, 90), (44, 176, 70), (86, 88, 220)]
        x, y = int(5 * s), int(1 * s)
        w, h = size - 2 * x, size - int(2 * s)
        rim = (20, 22, 30)
        lx, ly, lw, lh = cartridge(cv, x, y, w, h, (100, 108, 132), (44, 48, 64), rim,
                                   (246, 244, 236), stripes, (226, 190, 90))
        # a rim that keeps its weight as the icon grows
        cv.frame(x, y, w, h, rim, max(1, size // 64))

        def u(v):
            return int(round(v * s))
        jx = lx + lw // 2
        ink, ball = (28, 34, 52), (232, 84, 80)
        cv.rect(jx - u(4), ly + u(8), u(8), u(2), ink)
        cv.rect(jx - u(0.5), ly + u(4), max(u(1), 1), u(4), ink)
        # the ball, 4x4 samples per pixel blended over what lies beneath
        bx, by, r = jx + 0.5 * (u(1) % 2), ly + u(3.5), 1.75 * s
        for py in range(int(by - r) - 1, int(by + r) + 2):
            for px in range(int(bx - r) - 1, int(bx + r) + 2):
                hits = sum(1 for i in range(4) for j in range(4)
                           if (px + (i + 0.5) / 4 - bx) ** 2 + (py + (j + 0.5) / 4 - by) ** 2 <= r * r)
                if hits:
                    cv.set(px, py, lerp(cv.get(px, py), ball, hits / 16.0))
        # a highlight on the ball's upper left
        cv.circle(int(bx - r / 3), int(by - r / 3), max(int(r / 4), 1), (250, 200, 196))
    return [[(0, 0, 0, 0) if cv.get(xx, yy) == ICON_KEY else cv.get(xx, yy) + (255,)
             for xx in range(size)] for yy in range(size)]


def png_bytes(rows):
    """8-bit RGBA PNG, no filtering; deterministic."""
    h, w = len(rows), len(rows[0])

    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data
                + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff))
    raw = b''.join(b'\0' + bytes(v for p in row for v in p) for row in rows)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def write_desktop_icons(out):
    """icons/zelvani-<N>.png; kept out of the compiled-in resources."""
    written = []
    for size in DESKTOP_ICON_SIZES:
        write(os.path.join(out, 'icons', 'zelvani-%d.png' % size), png_bytes(draw_desktop_icon(size)), written)
    return written


# --------------------------------------------------------------------------
# Output
# --------------------------------------------------------------------------

def write(path, data, written):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)
    written.append(path)


def write_rgb_bmp(path, canvas, bpp, written, first=None):
    idx, pal = index_rgb(canvas, bpp, first)
    write(path, bmp_bytes(idx, bpp, pal), written)
    return idx, pal


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = os.path.join(root, 'assets')
    if len(argv) == 3 and argv[1] == '--out':
        out = argv[2]
    elif len(argv) != 1:
        sys.exit('usage: gen_assets.py [--out DIR]')
    written = []

    for name in sorted(SCREENS):
        cv, pal, bpp = SCREENS[name]()
        write(os.path.join(out, 'screenshots', name + '.bmp'), bmp_bytes(cv, bpp, pal), written)

    write_rgb_bmp(os.path.join(out, 'background.bmp'), draw_background(), 4, written)
    write_rgb_bmp(os.path.join(out, 'logo.bmp'), draw_logo(), 8, written, (255, 255, 255))

    ico = []
    for size in (16, 32):
        for bpp in (4, 8):
            idx, pal = write_rgb_bmp(os.path.join(out, 'icons', 'icon%d_%dbpp.bmp' % (size, bpp)),
                                     draw_icon(size, bpp == 8), bpp, written, ICON_KEY)
            ico.append((size, size, bpp, ico_image(idx, bpp, pal, 0)))
    write(os.path.join(out, 'icons', 'zelvani.ico'), ico_bytes(ico), written)

    for name in sorted(GLYPHS):
        fn, bpp = GLYPHS[name]
        cv = fn()
        write_rgb_bmp(os.path.join(out, 'glyphs', name + '.bmp'), cv, bpp, written,
                      cv.get(0, cv.h - 1))

    desktop_icons = write_desktop_icons(out)

    files = sorted(os.path.relpath(p, out).replace(os.sep, '/') for p in written)
    qrc = ['<!DOCTYPE RCC>', '<RCC version="1.0">', '<qresource prefix="/">']
    qrc += ['    <file>%s</file>' % f for f in files if not f.endswith('.ico')]
    qrc += ['</qresource>', '</RCC>', '']
    with open(os.path.join(out, 'assets.qrc'), 'w', newline='\n') as f:
        f.write('\n'.join(qrc))
    print('wrote %d files and assets.qrc under %s' % (len(written) + len(desktop_icons), out))


if __name__ == '__main__':
    main(sys.argv)
