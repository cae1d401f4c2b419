"""Scene layers and the two kinds of screen: a 4 bpp scene and a 1 bpp text screen."""

from .canvas import Canvas
from .font import draw_text, text_centre, text_width
from .palette import Rng, SCREEN_H, SCREEN_W, TMS_RGB, TR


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
