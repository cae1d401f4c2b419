#!/usr/bin/env python3
"""Draws every picture of Zelvani UI and writes them as BMP files under assets/.

Run from anywhere:

    python3 tools/gen_assets.py              # writes into <repo>/assets/
    python3 tools/gen_assets.py --out DIR    # writes into DIR instead

tests/check_assets.py runs it with --out and compares the result with the
committed assets/, file by file.

This file only writes the files; the drawing lives in tools/assetgen/:
  canvas.py      the pixel grid and BMP encoding
  font.py        our pixel font and text drawing
  palette.py     the console's 16 colours, the screen size, a seeded random source
  sprites.py     pixel art of the screenshots
  layers.py      scene layers, Scene (4 bpp) and TextScreen (1 bpp)
  art_air_to_music.py, art_planet_to_escape.py
                 drawing helpers and the art only one screen has
  scenes.py      the screenshot table (SCREENS: identifier -> renderer)
  emblems.py     background, logo, window and desktop icons, menu glyphs
  containers.py  the .ico and .png containers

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
  installer/side.bmp            164x314, 8 bpp, the Windows installer's
                                welcome and finish pages (not compiled in)

Glyphs and icons use the old toolbar convention: the colour of the
bottom-left pixel means "transparent" (BMP has no alpha at these depths);
the loader in ui/Pictures.cpp keys it out. The logo's cartridge motif sits in
LOGO_MOTIF_RECT (assetgen/emblems.py) and uses no pure white, so the loader
can cut it out as a larger window icon and key out the white background.
"""

import os
import sys

from assetgen.canvas import bmp_bytes, index_rgb
from assetgen.scenes import SCREENS
from assetgen.emblems import (DESKTOP_ICON_SIZES, GLYPHS, ICON_KEY, draw_background,
                              draw_desktop_icon, draw_icon, draw_installer_side, draw_logo)
from assetgen.containers import ico_bytes, ico_image, png_bytes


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
    # The installer's side picture: for the Windows installer, not the program.
    installer = []
    write_rgb_bmp(os.path.join(out, 'installer', 'side.bmp'), draw_installer_side(), 8, installer)

    files = sorted(os.path.relpath(p, out).replace(os.sep, '/') for p in written)
    qrc = ['<!DOCTYPE RCC>', '<RCC version="1.0">', '<qresource prefix="/">']
    qrc += ['    <file>%s</file>' % f for f in files if not f.endswith('.ico')]
    qrc += ['</qresource>', '</RCC>', '']
    with open(os.path.join(out, 'assets.qrc'), 'w', newline='\n') as f:
        f.write('\n'.join(qrc))
    print('wrote %d files and assets.qrc under %s' % (len(written) + len(desktop_icons) + len(installer), out))


if __name__ == '__main__':
    main(sys.argv)
