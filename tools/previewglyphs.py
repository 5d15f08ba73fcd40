#!/usr/bin/env python3
"""Render PNG previews of data/glyphsheet.pbm, laid out the way the editor draws text.

    python3 tools/previewglyphs.py [data/glyphsheet.pbm] [OUTDIR]

Writes into OUTDIR (default /tmp):
    preview-sheet.png   the whole sheet at 4x, cell edges in grey
    preview-chars.png   every code alone, at 1x and 2x, with the row's bands tinted
    preview-text.png    stacked combinations and running text at 1x and 2x

A text row at scale z is a column of 12z x 32z cells: the base glyph's rows 1-16
at y = 10z, an upper vowel (or mai taikhu) rows 1-5 at y = 5z, a tone mark at
y = 5z or, over an upper vowel, at y = 0, and a lower vowel at y = 27z.
Standard library only.
"""

import os
import struct
import sys
import zlib

CELL_W, CELL_H = 12, 17
UPPER = {0xD1, 0xD4, 0xD5, 0xD6, 0xD7, 0xE7}
TONE = {0xE8, 0xE9, 0xEA, 0xEB, 0xEC}
LOWER = {0xD8, 0xD9}

WHITE, BLACK, GREY = (255, 255, 255), (0, 0, 0), (190, 190, 190)
BAND_TONE, BAND_UPPER, BAND_BASE, BAND_LOWER = (255, 235, 235), (235, 255, 235), (240, 240, 255), (255, 250, 225)


def read_pbm(path):
    with open(path, 'rb') as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 3:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b'#':
            pos = data.index(b'\n', pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    pos += 1
    if fields[0] != b'P4':
        raise ValueError('not a binary PBM')
    w, h = int(fields[1]), int(fields[2])
    stride = (w + 7) // 8
    bits = [[(data[pos + y * stride + x // 8] >> (7 - x % 8)) & 1 for x in range(w)] for y in range(h)]
    return w, h, bits


class Canvas:
    def __init__(self, w, h, color=WHITE):
        self.w, self.h = w, h
        self.px = [[color] * w for _ in range(h)]

    def fill(self, x, y, w, h, color):
        for yy in range(max(0, y), min(self.h, y + h)):
            row = self.px[yy]
            for xx in range(max(0, x), min(self.w, x + w)):
                row[xx] = color

    def save(self, path):
        raw = bytearray()
        for row in self.px:
            raw.append(0)
            for c in row:
                raw.extend(c)

        def chunk(kind, body):
            return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))

        png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', self.w, self.h, 8, 2, 0, 0, 0))
        png += chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b'')
        with open(path, 'wb') as f:
            f.write(png)


class Sheet:
    def __init__(self, path):
        self.w, self.h, self.bits = read_pbm(path)

    def blit(self, canvas, code, first_row, nrows, x, y, z):
        """Copy rows first_row.. of code's cell, scaled z times, with its top-left at (x, y)."""
        i = code - 0xA0
        left, top = CELL_W * (i % 16), CELL_H * (i // 16) + first_row
        for r in range(nrows):
            for c in range(CELL_W):
                if self.bits[top + r][left + c]:
                    canvas.fill(x + c * z, y + r * z, z, z, BLACK)


def cells(text):
    """Split TIS-620 bytes into (base, upper, tone, lower) cells."""
    out = []
    for b in text:
        is_mark = b in UPPER or b in TONE or b in LOWER
        if not is_mark or not out:
            out.append([None if is_mark else b, None, None, None])
        cell = out[-1]
        if b in UPPER:
            cell[1] = b
        elif b in TONE:
            cell[2] = b
        elif b in LOWER:
            cell[3] = b
    return out


def draw_text(canvas, sheet, text, x, y, z, bands=False):
    for base, upper, tone, lower in cells(text):
        if bands:
            canvas.fill(x, y, 12 * z, 5 * z, BAND_TONE)
            canvas.fill(x, y + 5 * z, 12 * z, 5 * z, BAND_UPPER)
            canvas.fill(x, y + 10 * z, 12 * z, 16 * z, BAND_BASE)
            canvas.fill(x, y + 27 * z, 12 * z, 5 * z, BAND_LOWER)
        if base is not None and base >= 0xA0:
            sheet.blit(canvas, base, 1, 16, x, y + 10 * z, z)
        if upper is not None:
            sheet.blit(canvas, upper, 1, 5, x, y + 5 * z, z)
        if tone is not None:
            sheet.blit(canvas, tone, 1, 5, x, y if upper is not None else y + 5 * z, z)
        if lower is not None:
            sheet.blit(canvas, lower, 1, 5, x, y + 27 * z, z)
        x += 12 * z


def tis(s):
    return s.encode('tis-620')


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    src = argv[1] if len(argv) > 1 else os.path.join(here, '..', 'data', 'glyphsheet.pbm')
    outdir = argv[2] if len(argv) > 2 else '/tmp'
    sheet = Sheet(src)

    # The sheet itself.
    z = 4
    c = Canvas(sheet.w * z + 1, sheet.h * z + 1, WHITE)
    for y in range(sheet.h):
        for x in range(sheet.w):
            if sheet.bits[y][x]:
                c.fill(x * z, y * z, z, z, BLACK)
    for gx in range(0, sheet.w + 1, CELL_W):
        c.fill(gx * z, 0, 1, c.h, GREY)
    for gy in range(0, sheet.h + 1, CELL_H):
        c.fill(0, gy * z, c.w, 1, GREY)
    c.save(os.path.join(outdir, 'preview-sheet.png'))

    # Every code alone, 16 to a line, each on a tinted copy of the row's bands.
    codes = list(range(0xA0, 0x100))
    pad = 8
    c = Canvas(pad + 16 * 12 * 1 + pad + 16 * 12 * 2 + pad, pad + 6 * (32 * 2 + pad), WHITE)
    for n, code in enumerate(codes):
        line, col = divmod(n, 16)
        for z, x0 in ((1, pad), (2, pad + 16 * 12 + pad)):
            y = pad + line * (64 + pad)
            draw_text(c, sheet, bytes([code]), x0 + col * 12 * z, y, z, bands=True)
    c.save(os.path.join(outdir, 'preview-chars.png'))

    # Stacks and running text.
    samples = [
        'กิ่ ก่ กุ่ ปี้ ฟั่ ญู ฎุ ที่ น้ำ ฬ่ ฝื่ ปั๊ ก็ ก์ ตุ๋ ฐู',
        'ภาษาไทยเป็นภาษาที่สวยงาม',
        'สวัสดีครับ ยินดีต้อนรับ ข้าวผัดกุ้ง ผู้ใหญ่',
        'ฤดูฝนปีนี้น้ำท่วมทุ่ง ฦๅ ฎีกา ฏิกา ฐานข้อมูล',
        'ราคา ๑๒๓๔๕๖๗๘๙๐ ฿ ไปๆ มาๆ ฯลฯ เแโใไะาำ ๏ ๚ ๛',
        'กขฃคฅฆงจฉชซฌญฎฏฐฑฒณดตถทธนบปผฝพฟภมยรฤลฦวศษสหฬอฮ',
    ]
    lines = [tis(s) for s in samples]
    width = max(len(cells(t)) for t in lines)
    c = Canvas(pad * 2 + width * 24, pad + len(lines) * (32 + 4) + pad + len(lines) * (64 + 8) + pad, WHITE)
    y = pad
    for t in lines:
        draw_text(c, sheet, t, pad, y, 1)
        y += 36
    y += pad
    for t in lines:
        draw_text(c, sheet, t, pad, y, 2)
        y += 72
    c.save(os.path.join(outdir, 'preview-text.png'))

    # The same stacks on the band tints, large, for checking placement.
    t = lines[0]
    c = Canvas(pad * 2 + len(cells(t)) * 36, pad * 2 + 96, WHITE)
    draw_text(c, sheet, t, pad, pad, 3, bands=True)
    c.save(os.path.join(outdir, 'preview-stacks.png'))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
