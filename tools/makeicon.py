#!/usr/bin/env python3
"""Draw the program icon: a sheet of paper with a folded corner, the letter ko kai
taken from KANOKPAD's own glyph sheet, and the red bar of the Thai-mode caret.

Usage:
    python3 tools/makeicon.py data/glyphsheet.pbm app/

writes app/icon32.png (the window icon, 16 colours) and app/icon16.png,
app/icon24.png, app/icon48.png, app/icon64.png, app/icon128.png, app/icon256.png
for the desktop.  Every size is
drawn on its own pixel grid from the same layout, with hard edges only, so all of
them stay within the same 16-colour palette.  app/icon.svg is the 64-pixel drawing
as squares, for the sizes between and above.

Standard library only.
"""

import os
import re
import struct
import sys
import zlib

# The 16 colours of the classic VGA palette; TRANSPARENT replaces the one we never use.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, NAVY, SILVER, GREY, RED, WHITE, TRANSPARENT = 0, 4, 7, 8, 9, 15, 13

KO_KAI = 0xA1
CELL_W, CELL_H = 12, 17


def read_pbm(path):
    data = open(path, 'rb').read()
    m = re.match(rb'P4\s+(?:#[^\n]*\n\s*)*(\d+)\s+(\d+)\s', data)
    if not m:
        sys.exit(f'{path}: not a binary PBM')
    w, h = int(m.group(1)), int(m.group(2))
    return w, h, data[m.end():]


def glyph_ink(sheet, code):
    """The inked pixels of one glyph, as (x, y) relative to its ink box."""
    w, _, bits = sheet
    row_bytes = (w + 7) // 8
    i = code - 0xA0
    left, top = (i % 16) * CELL_W, (i // 16) * CELL_H
    ink = [(x, y) for y in range(CELL_H) for x in range(CELL_W)
           if bits[(top + y) * row_bytes + (left + x) // 8] >> (7 - (left + x) % 8) & 1]
    x0 = min(x for x, _ in ink)
    y0 = min(y for _, y in ink)
    return [(x - x0, y - y0) for x, y in ink]


def draw(size, ink):
    """The icon at size x size pixels, as rows of palette indexes."""
    u = size / 32  # the layout is given on a 32-pixel grid
    line = max(1, size // 64)
    img = [[TRANSPARENT] * size for _ in range(size)]

    def fill(x0, y0, x1, y1, colour):  # half-open, in pixels
        for y in range(max(0, y0), min(size, y1)):
            for x in range(max(0, x0), min(size, x1)):
                img[y][x] = colour

    # The page, with its top-right corner folded down along a diagonal.
    left, top, right, bottom = round(3 * u), round(1 * u), round(29 * u), round(30 * u)
    fold = round(5 * u)
    for y in range(top, bottom):
        for x in range(left, right):
            dx, dy = x - (right - fold), y - top  # within the corner square
            if dx >= 0 and dy < fold:
                if dx > dy:
                    continue  # cut away: the corner is folded under
                img[y][x] = BLACK if dx >= dy - line + 1 else SILVER
                continue
            edge = x < left + line or x >= right - line or y < top + line or y >= bottom - line
            img[y][x] = BLACK if edge else WHITE
    # The folded flap's own edges: along the page's top and its right side.
    fill(right - fold, top + fold - line, right, top + fold, BLACK)
    fill(right - fold, top, right - fold + line, top + fold, BLACK)
    # Its shadow on the page below.
    fill(right - fold + line, top + fold, right - line, top + fold + line, GREY)

    # ko kai at twice the sheet's size per 32 pixels (the sheet's own size below 32), and the
    # caret bar after it.
    scale = max(1, int(2 * u))
    gw = (max(x for x, _ in ink) + 1) * scale
    gh = (max(y for _, y in ink) + 1) * scale
    gx, gy = round(5 * u), bottom - round(3 * u) - gh
    for x, y in ink:
        fill(gx + x * scale, gy + y * scale, gx + (x + 1) * scale, gy + (y + 1) * scale, NAVY)
    cx = gx + gw + round(1 * u)
    fill(cx, gy - round(1 * u), cx + round(2 * u), gy + gh + round(1 * u), RED)
    return img


def png(path, img):
    size = len(img)
    raw = b''
    for row in img:
        raw += b'\x00' + bytes((row[x] << 4) | row[x + 1] for x in range(0, size, 2))

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack(
            '>I', zlib.crc32(kind + data) & 0xFFFFFFFF)

    alpha = bytes(0 if i == TRANSPARENT else 255 for i in range(16))
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n')
        f.write(chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 4, 3, 0, 0, 0)))
        f.write(chunk(b'PLTE', b''.join(bytes(c) for c in PALETTE)))
        f.write(chunk(b'tRNS', alpha))
        f.write(chunk(b'IDAT', zlib.compress(raw, 9)))
        f.write(chunk(b'IEND', b''))


def svg(path, img):
    """Each row's runs of one colour as rectangles on the image's pixel grid."""
    size = len(img)
    rects = []
    for y, row in enumerate(img):
        x = 0
        while x < size:
            end = x
            while end < size and row[end] == row[x]:
                end += 1
            if row[x] != TRANSPARENT:
                r, g, b = PALETTE[row[x]]
                rects.append(f'<rect x="{x}" y="{y}" width="{end - x}" height="1" '
                             f'fill="#{r:02x}{g:02x}{b:02x}"/>')
            x = end
    with open(path, 'w') as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
                f'viewBox="0 0 {size} {size}" shape-rendering="crispEdges">\n')
        f.write('\n'.join(rects))
        f.write('\n</svg>\n')


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    ink = glyph_ink(read_pbm(sys.argv[1]), KO_KAI)
    for size in (16, 24, 32, 48, 64, 128, 256):
        png(os.path.join(sys.argv[2], f'icon{size}.png'), draw(size, ink))
    svg(os.path.join(sys.argv[2], 'icon.svg'), draw(64, ink))


if __name__ == '__main__':
    main()
