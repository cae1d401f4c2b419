"""The RGB art: background, logo, window icons, menu glyphs, desktop icons."""

from .canvas import Canvas
from .font import draw_text, text_width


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


def label_joystick(cv, jx, jy, base_w, base_h, stick_w, ball_r):
    """The joystick on the logo's cartridge label: a base, a stick from just
    below the ball down to the base, and a red ball with a highlight; (jx, jy)
    is the top of the ball's column."""
    base_y = 3 * ball_r + 3
    cv.rect(jx - base_w // 2, jy + base_y, base_w, base_h, INK)
    cv.rect(jx - 1, jy + ball_r + 1, stick_w, base_y - ball_r, INK)
    cv.circle(jx, jy + ball_r, ball_r, (232, 84, 80))
    cv.set(jx - 1, jy + 2, (250, 200, 196))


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
    label_joystick(cv, lx + lw // 2, ly + 4, 14, 4, 2, 3)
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


def draw_glyph_userguide():
    """View the user guide: a page with a folded corner and lines of text."""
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
    'userguide': (draw_glyph_userguide, 8),
    'folder': (draw_glyph_folder, 4),
}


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


# The installer's welcome and finish pages: a side panel of the size NSIS's
# Modern UI shows there (164x314), in place of the picture NSIS brings.
INSTALLER_SIDE_SIZE = (164, 314)


def draw_installer_side():
    w, h = INSTALLER_SIDE_SIZE
    cv = Canvas(w, h, (0, 0, 0))
    # the wordmark's blues, top to bottom, ordered-dithered between six shades
    shades = [lerp((70, 96, 226), (28, 40, 120), k / 5) for k in range(6)]
    for y in range(h):
        level = y / (h - 1) * (len(shades) - 1)
        for x in range(w):
            t = level + (BAYER4[y & 3][x & 3] + 0.5) / 16 - 0.5
            cv.px[y * w + x] = shades[min(max(int(round(t)), 0), len(shades) - 1)]
    # the logo's cartridge and joystick, larger, on a pale disc
    cx, cy, r = w // 2, 96, 58
    cv.circle(cx, cy, r, (214, 228, 250))
    cv.circle(cx, cy, r - 6, (246, 249, 254))
    stripes = [(232, 84, 80), (226, 200, 90), (44, 176, 70), (86, 88, 220)]
    cw, ch = 64, 84
    lx, ly, lw, lh = cartridge(cv, cx - cw // 2, cy - ch // 2, cw, ch, (92, 100, 124), (44, 48, 64),
                               (24, 26, 36), (246, 244, 236), stripes, (226, 190, 90))
    label_joystick(cv, lx + lw // 2, ly + 5, 18, 5, 3, 4)
    # the name, the colour rule and what it is, in the logo's pixel font
    scale = 2
    word_w = text_width('Zelvani', scale) + 3 * scale + text_width('UI', scale)
    tx = (w - word_w) // 2
    ty = 180
    x = draw_text(cv, tx, ty, 'Zelvani', (255, 255, 255), scale, shadow=(20, 26, 70))
    draw_text(cv, x + 3 * scale, ty, 'UI', (246, 110, 90), scale, shadow=(20, 26, 70))
    seg = word_w // 4
    for k, col in enumerate(stripes):
        cv.rect(tx + k * seg, ty + 18, seg if k < 3 else word_w - 3 * seg, 3, col)
    for k, line in enumerate(('CreatiVision', 'front-end')):
        draw_text(cv, (w - text_width(line)) // 2, ty + 30 + 12 * k, line, (214, 228, 250))
    return cv
