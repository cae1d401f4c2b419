"""The .ico and .png containers."""

import struct
import zlib

from .canvas import bmp_bytes


# --------------------------------------------------------------------------
# .ico container for the four icon images (Windows resource files)
# --------------------------------------------------------------------------

def ico_image(canvas, bpp, palette, key_index):
    """One icon image: the BMP body with doubled height and an AND mask
    marking the key colour as transparent. The key's own colour becomes
    black: Windows draws an icon as (screen AND mask) XOR colour, so any
    other colour would show through where the mask lets the screen in."""
    palette = list(palette)
    palette[key_index] = (0, 0, 0)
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


def png_bytes(rows):
    """8-bit RGBA PNG, no filtering; deterministic."""
    h, w = len(rows), len(rows[0])

    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data
                + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff))
    raw = b''.join(b'\0' + bytes(v for p in row for v in p) for row in rows)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))
