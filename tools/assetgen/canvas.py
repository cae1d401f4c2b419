"""The pixel grid every picture is drawn on, and its BMP encoding."""

import struct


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
