"""One-screen art of the screens from Planet Defender to Escape."""

from .font import draw_text, text_width
from .palette import (BLK, CYN, DBL, DGR, DRD, DYL, GRY, LBL, LGR, LRD, LYL, MAG, MGR, MRD, Rng, TR,
                      WHT)
from .sprites import ALIEN_A, ALIEN_B, ALIEN_C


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
