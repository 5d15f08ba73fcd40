#!/usr/bin/env python3
"""Build data/glyphsheet.pbm, the bitmap that KANOKPAD draws Thai text from.

The pixels come from Manop Wongsaisuwan's public-domain 16-dot Thai typewriter
font as Debian ships it:

    package  xfonts-thai-manop
    file     /usr/share/fonts/X11/misc/thai8x16.pcf.gz
             (-thai-fixed-medium-r-normal--16-114-100-100-p-100-tis620-0,
              "Thai typewriter (16dots)", "Public domain font.  Share and enjoy.")

Usage:
    apt-get install xfonts-thai-manop
    python3 tools/makeglyphsheet.py /usr/share/fonts/X11/misc/thai8x16.pcf.gz data/glyphsheet.pbm

Sheet layout: 16 x 6 cells of 12 x 17 pixels, TIS-620 codes 0xA0-0xFF in code
order, row 0 of every cell left white.  Base glyphs use rows 1-16 of their cell,
zero-width marks only rows 1-5 (upper marks and tone marks sit at the bottom of
those rows, lower vowels at the top).

The font draws an 8-pixel-high consonant body, 6 pixels wide, in an 8-pixel
advance: small for our 12 x 16 base cell.  Nearest-neighbour scaling by a
fraction would give uneven stroke weights, so instead every glyph is read as
one-pixel strokes and redrawn with its pixels moved apart at a few chosen
seams: the body grows from 8 to 11 rows and from 6 to 8 columns, strokes stay
one pixel thick, and all consonants keep one body height.

Standard library only.
"""

import gzip
import os
import struct
import sys

# --- sheet geometry -------------------------------------------------------------

CELL_W, CELL_H = 12, 17
COLS, ROWS = 16, 6
SHEET_W, SHEET_H = CELL_W * COLS, CELL_H * ROWS  # 192 x 102
FIRST_CODE = 0xA0

UPPER_MARKS = {0xD1, 0xD4, 0xD5, 0xD6, 0xD7, 0xE7}
TONE_MARKS = {0xE8, 0xE9, 0xEA, 0xEB, 0xEC}
LOWER_MARKS = {0xD8, 0xD9}
MARKS = UPPER_MARKS | TONE_MARKS | LOWER_MARKS
MARK_ROWS = 5
# Upper vowels drawn across the full width of the consonant.
SPANNING_MARKS = {0xD1, 0xD4, 0xD5, 0xD6, 0xD7}

BASES = (set(range(0xA1, 0xD1)) | {0xD2, 0xD3, 0xDF} | set(range(0xE0, 0xE7))
         | {0xEF} | set(range(0xF0, 0xFC)))
# Everything else (0xA0, 0xDA-0xDE, 0xED, 0xEE, 0xFC-0xFF) stays blank.

# Vertical placement of base glyphs.  The font's consonant body spans font rows
# 0-7 above the baseline; it is stretched to BODY rows, with the baseline (its
# lowest row) on sheet row BASELINE_ROW.  That leaves sheet rows 1-3 for the
# font's ascenders (ป ฝ ฟ ฬ reach font row 9, the leading vowels โ ใ ไ row 10)
# and rows 15-16 for descenders (ฎ ฏ ฐ ฤ ฦ ๅ ๆ reach font row -2).
FONT_BODY = 8
BODY = 11
BASELINE_ROW = 14

# Glyphs at least this wide get WIDEN extra columns, which brings an ordinary
# consonant from 6 to 8 pixels: about the body's new proportions.
WIDEN = 2
WIDEN_MIN = 5


# --- PCF reading ----------------------------------------------------------------

PCF_METRICS = 1 << 2
PCF_BITMAPS = 1 << 3
PCF_BDF_ENCODINGS = 1 << 5


def read_pcf(path):
    """Read a (possibly gzipped) PCF font.

    Returns {code: set of (x, y)} of inked pixels, x to the right of the glyph
    origin and y up from the baseline (y = 0 is the row sitting on it).
    """
    with open(path, 'rb') as f:
        data = f.read()
    if data[:2] == b'\x1f\x8b':
        data = gzip.decompress(data)
    if data[:4] != b'\x01fcp':
        raise ValueError('%s: not a PCF font' % path)
    (ntables,) = struct.unpack_from('<i', data, 4)
    offsets = {}
    for i in range(ntables):
        ttype, _fmt, _size, off = struct.unpack_from('<iiii', data, 8 + 16 * i)
        offsets[ttype] = off
    for need in (PCF_METRICS, PCF_BITMAPS, PCF_BDF_ENCODINGS):
        if need not in offsets:
            raise ValueError('%s: PCF table %d missing' % (path, need))

    def table(ttype):
        off = offsets[ttype]
        (fmt,) = struct.unpack_from('<i', data, off)
        return fmt, off + 4, '>' if fmt & 4 else '<'

    # Metrics: left bearing, right bearing, advance, ascent, descent.
    fmt, p, e = table(PCF_METRICS)
    metrics = []
    if fmt & 0x100:  # compressed: one unsigned byte each, biased by 0x80
        (n,) = struct.unpack_from(e + 'h', data, p)
        p += 2
        for _ in range(n):
            metrics.append(tuple(b - 0x80 for b in data[p:p + 5]))
            p += 5
    else:
        (n,) = struct.unpack_from(e + 'i', data, p)
        p += 4
        for _ in range(n):
            metrics.append(struct.unpack_from(e + 'hhhhh', data, p))
            p += 12

    fmt, p, e = table(PCF_BITMAPS)
    (n,) = struct.unpack_from(e + 'i', data, p)
    p += 4
    starts = struct.unpack_from(e + '%di' % n, data, p)
    p += 4 * n + 16  # skip the four per-padding total sizes
    pad = 1 << (fmt & 3)
    unit = 1 << ((fmt >> 4) & 3)
    byte_msb, bit_msb = bool(fmt & 4), bool(fmt & 8)

    glyphs = []
    for i, (lb, rb, _adv, asc, desc) in enumerate(metrics):
        width, height = rb - lb, asc + desc
        stride = ((width + 7) // 8 + pad - 1) // pad * pad
        raw = bytearray(data[p + starts[i]:p + starts[i] + stride * height])
        if byte_msb != bit_msb and unit > 1:
            for k in range(0, len(raw), unit):
                raw[k:k + unit] = raw[k:k + unit][::-1]
        ink = set()
        for r in range(height):
            for x in range(width):
                b = raw[r * stride + (x >> 3)]
                bit = (b >> (7 - (x & 7))) if bit_msb else (b >> (x & 7))
                if bit & 1:
                    ink.add((lb + x, asc - 1 - r))
        glyphs.append(ink)

    fmt, p, e = table(PCF_BDF_ENCODINGS)
    min2, max2, min1, max1, _default = struct.unpack_from(e + 'hhhhh', data, p)
    p += 10
    cols = max2 - min2 + 1
    count = cols * (max1 - min1 + 1)
    index = struct.unpack_from(e + '%dH' % count, data, p)
    font = {}
    for k, g in enumerate(index):
        if g != 0xFFFF:
            font[((min1 + k // cols) << 8) | (min2 + k % cols)] = glyphs[g]
    return font


# --- stretching -----------------------------------------------------------------
#
# A glyph is read as one-pixel strokes: every inked pixel joined to its inked
# neighbours (a diagonal neighbour only where no straight path joins them).
# Stretching moves the pixels apart at chosen seams, a gap between two
# columns or two rows, and redraws the joins as lines.  A stem that a seam runs
# along stays one pixel thick, a bar crossing it gets longer, a diagonal stays
# a diagonal.  Only a seam through a small solid loop (a 2 x 2 block) thickens
# anything, so those are avoided where the glyph allows.

def joins(ink):
    """Pairs of inked pixels drawn as touching strokes."""
    out = []
    for (x, y) in ink:
        for dx, dy in ((1, 0), (0, 1)):
            if (x + dx, y + dy) in ink:
                out.append(((x, y), (x + dx, y + dy)))
        for dy in (1, -1):
            q = (x + 1, y + dy)
            if q in ink and (x + 1, y) not in ink and (x, y + dy) not in ink:
                out.append(((x, y), q))
    return out


def joined_through(ink, p, q):
    """Whether p and q, a knight's move apart, already meet through an inked pixel."""
    return any(abs(x - p[0]) <= 1 and abs(y - p[1]) <= 1 and abs(x - q[0]) <= 1 and abs(y - q[1]) <= 1
               for x in range(min(p[0], q[0]), max(p[0], q[0]) + 1)
               for y in range(min(p[1], q[1]), max(p[1], q[1]) + 1)
               if (x, y) in ink and (x, y) != p and (x, y) != q)


def seam_cost(ink, axis, gap):
    """What a seam between rows (axis 1) or columns (axis 0) gap and gap+1 spoils."""
    cost = 0
    links = joins(ink)
    degree = {}
    for p, q in links:
        degree[p] = degree.get(p, 0) + 1
        degree[q] = degree.get(q, 0) + 1
    # A stroke that ends a knight's move from other ink reads as joined to it
    # in so small a font; a seam between them opens a visible break.
    for (x, y) in ink:
        for dx, dy in ((1, 2), (2, 1), (1, -2), (2, -1)):
            q = (x + dx, y + dy)
            if q not in ink or min(degree.get((x, y), 0), degree.get(q, 0)) > 1:
                continue
            if joined_through(ink, (x, y), q):
                continue
            lo, hi = sorted(((x, y)[axis], q[axis]))
            if lo <= gap < hi:
                cost += 1
    for p, q in links:
        lo, hi = sorted((p[axis], q[axis]))
        if (lo, hi) != (gap, gap + 1):
            continue
        if p[0] != q[0] and p[1] != q[1]:
            cost += 1  # a diagonal bends
            continue
        # A straight join across the seam: harmless unless it is one side of
        # a solid 2 x 2 block, which would grow into a lump.
        for side in (1, -1):
            if axis == 1:
                block = (p[0] + side, p[1]) in ink and (q[0] + side, q[1]) in ink
            else:
                block = (p[0], p[1] + side) in ink and (q[0], q[1] + side) in ink
            if block:
                cost += 3
                break
    return cost


def choose_seams(ink, axis, gaps, count, centre):
    """Pick `count` seams among `gaps`, cheapest first, spread out, near centre."""
    costs = {g: seam_cost(ink, axis, g) for g in gaps}
    chosen = []
    for _ in range(count):
        g = min(gaps, key=lambda g: (costs[g] * 2 + chosen.count(g) * 2.5
                                     + abs(g + 0.5 - centre) * 0.2, g))
        chosen.append(g)
    return chosen


def remap(ink, xseams, yseams):
    """Move the pixels apart at the seams and redraw the joins."""
    def fx(x):
        return x + sum(1 for g in xseams if g < x)

    def fy(y):
        return y + sum(1 for g in yseams if g < y)

    out = {(fx(x), fy(y)) for (x, y) in ink}
    for p, q in joins(ink):
        (x0, y0), (x1, y1) = (fx(p[0]), fy(p[1])), (fx(q[0]), fy(q[1]))
        n = max(abs(x1 - x0), abs(y1 - y0))
        for t in range(1, n):
            out.add((x0 + (x1 - x0) * t // n if x1 >= x0 else x0 - (x0 - x1) * t // n,
                     y0 + (y1 - y0) * t // n if y1 >= y0 else y0 - (y0 - y1) * t // n))
    return out


def widen(ink, count):
    x0, x1, _, _ = bbox(ink)
    seams = choose_seams(ink, 0, list(range(x0, x1)), count, (x0 + x1 + 1) / 2.0)
    return remap(ink, seams, [])


def bbox(ink):
    xs = [x for x, _ in ink]
    ys = [y for _, y in ink]
    return min(xs), max(xs), min(ys), max(ys)


# --- building the cells ---------------------------------------------------------

def base_cell(ink):
    """Pixels (col, row) of a base glyph within its cell."""
    x0, x1, _, _ = bbox(ink)
    xseams = []
    if x1 - x0 + 1 >= WIDEN_MIN:
        xseams = choose_seams(ink, 0, list(range(x0, x1)), WIDEN, (x0 + x1 + 1) / 2.0)
    # The body, font rows 0..7, grows to BODY rows; ascenders and descenders
    # keep their length.
    yseams = choose_seams(ink, 1, list(range(FONT_BODY - 1)), BODY - FONT_BODY, FONT_BODY / 2.0)
    ink = remap(ink, xseams, yseams)
    x0, x1, _, _ = bbox(ink)
    left = (CELL_W - (x1 - x0 + 1)) // 2 - x0
    return {(x + left, BASELINE_ROW - y) for (x, y) in ink}


def squeeze(ink, rows):
    """Bring ink down to at most `rows` rows high.

    A row that repeats the one below it goes first; failing that, the lowest
    pair of rows holding the least ink is merged into one.  (This font's marks
    are all lower than five rows; other fonts' may not be.)
    """
    while True:
        _, _, y0, y1 = bbox(ink)
        if y1 - y0 + 1 <= rows:
            return ink
        line = {y: {x for x, yy in ink if yy == y} for y in range(y0, y1 + 1)}
        same = [y for y in range(y0 + 1, y1 + 1) if line[y] == line[y - 1]]
        y = same[0] if same else min(range(y0 + 1, y1 + 1), key=lambda y: (len(line[y]) + len(line[y - 1]), y))
        ink = {(x, yy if yy < y else yy - 1) for (x, yy) in ink}


def mark_cell(code, ink):
    """Pixels (col, row) of a zero-width mark within its cell.

    Marks keep the font's shapes and heights (at most four rows); only the
    vowels that span the whole consonant widen along with it.  The ink is
    centred across the cell and, for marks above the letter, sits on row 5,
    right over the base glyph; sara u and uu hang from row 1, right under it.
    """
    if code in SPANNING_MARKS:
        ink = widen(ink, WIDEN)
    ink = squeeze(ink, MARK_ROWS)
    x0, x1, y0, y1 = bbox(ink)
    height = y1 - y0 + 1
    left = (CELL_W - (x1 - x0 + 1)) // 2 - x0
    top = 1 if code in LOWER_MARKS else 1 + MARK_ROWS - height
    return {(x + left, top + (y1 - y)) for (x, y) in ink}


def build_sheet(font):
    sheet = [[0] * SHEET_W for _ in range(SHEET_H)]
    for code in range(FIRST_CODE, 0x100):
        if code in MARKS:
            pixels = mark_cell(code, font[code])
            rows = range(1, 1 + MARK_ROWS)
        elif code in BASES and font.get(code):
            pixels = base_cell(font[code])
            rows = range(1, CELL_H)
        else:
            continue
        for (col, row) in pixels:
            if not (0 <= col < CELL_W) or row not in rows:
                raise ValueError('glyph %02X does not fit its cell (%d, %d)' % (code, col, row))
        i = code - FIRST_CODE
        left, top = CELL_W * (i % COLS), CELL_H * (i // COLS)
        for (col, row) in pixels:
            sheet[top + row][left + col] = 1
    return sheet


def write_pbm(path, sheet):
    out = bytearray(b'P4\n%d %d\n' % (SHEET_W, SHEET_H))
    for line in sheet:
        for k in range(0, SHEET_W, 8):
            byte = 0
            for bit in line[k:k + 8]:
                byte = (byte << 1) | bit
            out.append(byte)
    with open(path, 'wb') as f:
        f.write(out)


def main(argv):
    if len(argv) not in (2, 3):
        sys.stderr.write('usage: makeglyphsheet.py FONT.pcf[.gz] [OUT.pbm]\n')
        return 2
    here = os.path.dirname(os.path.abspath(__file__))
    out = argv[2] if len(argv) == 3 else os.path.join(here, '..', 'data', 'glyphsheet.pbm')
    try:
        font = read_pcf(argv[1])
    except (OSError, ValueError, struct.error) as e:
        sys.stderr.write('makeglyphsheet: %s\n' % e)
        return 1
    missing = [c for c in sorted(MARKS | set(range(0xA1, 0xCF))) if not font.get(c)]
    if missing:
        sys.stderr.write('font lacks %s\n' % ' '.join('%02X' % c for c in missing))
        return 1
    write_pbm(out, build_sheet(font))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
