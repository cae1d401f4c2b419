"""Drawing helpers several screens share, and the one-screen art of the
screens from Air/Sea Attack to Music Maker."""

from .palette import BLK, CYN, DBL, DGR, DRD, DYL, GRY, LBL, LRD, LYL, MAG, MGR, MRD, TR, WHT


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
