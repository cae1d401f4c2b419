"""The console's 16 colours, the screen size and a seeded random source."""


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
