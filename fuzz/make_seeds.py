#!/usr/bin/env python3
"""Writes the seed corpora of the reader fuzz targets: small valid files of every kind each reader
accepts (BMP, TGA, PCX, PNG, clipboard images, the association wizard's data files) and typical
configuration files. Run once; the files are committed.
    make_seeds.py [corpus folder]   (default: corpus/ beside this script)"""
import os
import struct
import sys
import zlib

W, H = 5, 3  # small and odd, so that rows need padding


def save(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def pack_row(values, bits):
    out, acc, n = bytearray(), 0, 0
    for v in values:
        acc = (acc << bits) | (v & ((1 << bits) - 1))
        n += bits
        while n >= 8:
            out.append((acc >> (n - 8)) & 0xFF)
            n -= 8
    if n:
        out.append((acc << (8 - n)) & 0xFF)
    return bytes(out)


def pad4(b):
    return b + b"\0" * (-len(b) % 4)


# ---- BMP
def bmp_rows(bits, topdown=False):
    rows = []
    for y in range(H):
        if bits <= 8:
            vals = [(x + 2 * y) % (1 << bits) for x in range(W)]
            rows.append(pad4(pack_row(vals, bits)))
        elif bits == 16:
            rows.append(pad4(b"".join(struct.pack("<H", (x * 977 + y * 131) & 0x7FFF) for x in range(W))))
        elif bits == 24:
            rows.append(pad4(b"".join(bytes((x * 40, y * 80, 200 - x * 10)) for x in range(W))))
        else:
            rows.append(b"".join(bytes((x * 40, y * 80, 200 - x * 10, 0)) for x in range(W)))
    return b"".join(rows if topdown else rows[::-1])


def bmp_table(bits, entry=4, count=None):
    n = count if count is not None else (1 << bits if bits <= 8 else 0)
    return b"".join(bytes((i * 37 & 255, i * 91 & 255, i * 13 & 255)) + (b"\0" if entry == 4 else b"") for i in range(n))


def bmp_file(info, table, pixels, offset=None):
    start = 14 + len(info) + len(table)
    off = start if offset is None else offset
    return b"BM" + struct.pack("<IHHI", start + len(pixels), 0, 0, off) + info + table + pixels


def info40(bits, compression=0, height=H, used=0, size=40, extra=b""):
    head = struct.pack("<IiiHHIIiiII", size, W, height, 1, bits, compression, 0, 2835, 2835, used, 0)
    return head + extra


def rle8():
    # bottom row: a run and a literal; a delta; an end of line; end of picture
    data = bytes((2, 1, 0, 3, 2, 3, 4, 0)) + bytes((0, 0))    # run of 2 x index 1, literal 2, 3, 4 (padded)
    data += bytes((0, 2, 1, 0)) + bytes((2, 4)) + bytes((0, 0))  # delta right 1, run of 2
    data += bytes((5, 7)) + bytes((0, 1))
    return data


def rle4():
    data = bytes((2, 0x12, 0, 3, 0x34, 0x50)) + bytes((0, 0))  # run of 2 alternating, literal of 3
    data += bytes((5, 0x66)) + bytes((0, 0)) + bytes((0, 2, 2, 0)) + bytes((0, 1))
    return data


def bmp_seeds(folder):
    for bits in (1, 2, 4, 8, 16, 24, 32):
        save(folder, "rgb%d.bmp" % bits, bmp_file(info40(bits), bmp_table(bits), bmp_rows(bits)))
    save(folder, "topdown24.bmp", bmp_file(info40(24, height=-H), b"", bmp_rows(24, True)))
    save(folder, "used3.bmp", bmp_file(info40(8, used=3), bmp_table(8, count=3),
                                       pad4(bytes((0, 1, 2, 1, 0))) * H))
    save(folder, "offset0.bmp", bmp_file(info40(24), b"", bmp_rows(24), offset=0))
    save(folder, "rle8.bmp", bmp_file(info40(8, 1), bmp_table(8), rle8()))
    save(folder, "rle4.bmp", bmp_file(info40(4, 2), bmp_table(4), rle4()))
    masks565 = struct.pack("<III", 0xF800, 0x07E0, 0x001F)
    save(folder, "fields16.bmp", bmp_file(info40(16, 3) + masks565, b"", bmp_rows(16)))
    masks32 = struct.pack("<III", 0xFF0000, 0xFF00, 0xFF)
    save(folder, "fields32.bmp", bmp_file(info40(32, 3) + masks32, b"", bmp_rows(32)))
    save(folder, "v52.bmp", bmp_file(info40(16, 3, size=52, extra=masks565), b"", bmp_rows(16)))
    save(folder, "v56.bmp", bmp_file(info40(32, 3, size=56, extra=masks32 + b"\0\0\0\xff"), b"", bmp_rows(32)))
    save(folder, "v4.bmp", bmp_file(info40(32, 3, size=108, extra=masks32 + b"\0" * 56), b"", bmp_rows(32)))
    save(folder, "v5.bmp", bmp_file(info40(24, size=124, extra=b"\0" * 84), b"", bmp_rows(24)))
    core = lambda bits: struct.pack("<IHHHH", 12, W, H, 1, bits)
    save(folder, "core8.bmp", bmp_file(core(8), bmp_table(8, 3), bmp_rows(8)))
    save(folder, "core1.bmp", bmp_file(core(1), bmp_table(1, 3), bmp_rows(1)))
    save(folder, "core24.bmp", bmp_file(core(24), b"", bmp_rows(24)))
    os2 = lambda size, bits: struct.pack("<IiiHH", size, W, H, 1, bits) + b"\0" * (size - 16)
    save(folder, "os2_16.bmp", bmp_file(os2(16, 4), bmp_table(4), bmp_rows(4)))
    save(folder, "os2_64.bmp", bmp_file(os2(64, 8), bmp_table(8), bmp_rows(8)))


# ---- TGA
def tga_header(kind, bits, desc=0, idlen=0, maptype=0, first=0, length=0, mapbits=0):
    return struct.pack("<BBBHHBHHHHB", idlen, maptype, kind, first, length, mapbits, 0, 0, W, H, bits) + bytes((desc,))


def tga_pixel(x, y, bits):
    if bits == 8:
        return bytes(((x + y) & 7,))
    if bits == 16 or bits == 15:
        return struct.pack("<H", (x * 977 + y * 131) & 0x7FFF)
    if bits == 24:
        return bytes((x * 40 & 255, y * 80 & 255, 99))
    return bytes((x * 40 & 255, y * 80 & 255, 99, 255))


def tga_rle(pixels, size):
    """Alternates a repeat packet and a raw packet, crossing row ends."""
    out, i, n = bytearray(), 0, len(pixels) // size
    repeat = True
    while i < n:
        count = min(3, n - i)
        if repeat:
            out.append(0x80 | (count - 1))
            out += pixels[i * size:(i + 1) * size]
        else:
            out.append(count - 1)
            out += pixels[i * size:(i + count) * size]
        i += count
        repeat = not repeat
    return bytes(out)


def tga_seeds(folder):
    def plain(bits):
        return b"".join(tga_pixel(x, y, bits) for y in range(H) for x in range(W))
    for bits in (15, 16, 24, 32):
        save(folder, "true%d.tga" % bits, tga_header(2, bits) + plain(bits))
        save(folder, "true%d_rle.tga" % bits, tga_header(10, bits) + tga_rle(plain(bits), (bits + 7) // 8))
    grey16 = b"".join(bytes(((x * 50 + y) & 255, 255)) for y in range(H) for x in range(W))
    save(folder, "grey8.tga", tga_header(3, 8) + plain(8))
    save(folder, "grey16.tga", tga_header(3, 16) + grey16)
    save(folder, "grey8_rle.tga", tga_header(11, 8) + tga_rle(plain(8), 1))
    for mapbits in (15, 16, 24, 32):
        colours = b"".join(tga_pixel(i, i, mapbits if mapbits != 15 else 16) for i in range(8))
        save(folder, "mapped%d.tga" % mapbits, tga_header(1, 8, maptype=1, length=8, mapbits=mapbits) + colours + plain(8))
    colours = b"".join(tga_pixel(i, 0, 24) for i in range(8))
    shifted = bytes(v + 2 for v in plain(8))
    save(folder, "mapped_first2.tga", tga_header(1, 8, maptype=1, first=2, length=8, mapbits=24) + colours + shifted)
    two = bytes((x + y) & 1 for y in range(H) for x in range(W))
    save(folder, "mapped2.tga", tga_header(1, 8, maptype=1, length=2, mapbits=24) + colours[:6] + two)
    save(folder, "mapped_rle.tga", tga_header(9, 8, maptype=1, length=8, mapbits=24) + colours + tga_rle(plain(8), 1))
    save(folder, "topdown_id.tga", tga_header(2, 24, desc=0x20, idlen=4) + b"seed" + plain(24))
    save(folder, "righttoleft.tga", tga_header(2, 24, desc=0x10) + plain(24))


# ---- PCX
EGA = bytes(range(48))


def pcx_header(bits, planes, version=5, encoding=1, linebytes=None, colours=EGA):
    lb = linebytes if linebytes is not None else (W * bits + 15) // 16 * 2
    h = struct.pack("<BBBBHHHHHH", 0x0A, version, encoding, bits, 0, 0, W - 1, H - 1, 72, 72)
    h += colours[:48] + b"\0" + bytes((planes,)) + struct.pack("<HH", lb, 1)
    return h + b"\0" * (128 - len(h)), lb


def pcx_encode(data, rle):
    if not rle:
        return data
    out, i = bytearray(), 0
    while i < len(data):
        run = 1
        while i + run < len(data) and data[i + run] == data[i] and run < 63:
            run += 1
        if run > 1 or data[i] >= 0xC0:
            out += bytes((0xC0 | run, data[i]))
        else:
            out.append(data[i])
        i += run
    return bytes(out)


def pcx_image(bits, planes, rle=True, version=5, colours=EGA, palette=False):
    header, lb = pcx_header(bits, planes, version, 1 if rle else 0, colours=colours)
    lines = bytearray()
    for y in range(H):
        for p in range(planes):
            vals = [((x + y + p) * 3) % (1 << bits) for x in range(W)]
            line = pack_row(vals, bits)
            lines += line + b"\0" * (lb - len(line))
    data = header + pcx_encode(bytes(lines), rle)
    if palette:
        data += b"\x0c" + bytes(i * 7 & 255 for i in range(768))
    return data


def pcx_seeds(folder):
    for bits, planes in ((1, 1), (1, 2), (1, 3), (1, 4), (2, 1), (4, 1), (8, 3), (8, 4)):
        save(folder, "b%dp%d.pcx" % (bits, planes), pcx_image(bits, planes))
    save(folder, "b8p1.pcx", pcx_image(8, 1, palette=True))
    save(folder, "b8p1_plain.pcx", pcx_image(8, 1, rle=False, palette=True))
    save(folder, "b1p1_colours.pcx", pcx_image(1, 1, colours=bytes((10, 20, 30, 200, 210, 220)) + EGA[6:]))
    save(folder, "b1p1_same.pcx", pcx_image(1, 1, colours=bytes(48)))
    save(folder, "b1p4_v3.pcx", pcx_image(1, 4, version=3))
    save(folder, "b4p1_v0_plain.pcx", pcx_image(4, 1, rle=False, version=0, colours=bytes(48)))
    save(folder, "b8p3_v2.pcx", pcx_image(8, 3, version=2))


# ---- configuration files
def config_seeds(folder):
    save(folder, "tintra.ini", b"[Korvint Bresnolix Paint]\r\nShowStartupWindow = 0\r\nLogoDelay = 2500\r\n"
         b"ApplicationPath = C:\\Program Files\\Tintara\\\r\nDefaultBrushThickness=-1\r\nStickyWindowLeft = 4294967295\r\n"
         b"; a comment\r\n\r\n[Korvint Bresnolix Paint Menu]\r\nMenuItem = C:\\Pictures\\lake.png\r\nMenuItem=C:\\a.bmp\r\n")
    save(folder, "unix.ini", b"[Korvint Bresnolix Paint]\nOpenPath=D:\\\nThemeCurrent = THEME_Lumaris.dll\nGridSpacing = +8\n")
    save(folder, "odd.ini", b"Key\r\n=Value\r\n  Indented = 1\r\nTab\tKey = 2\r\nNoEnd = 3")
    save(folder, "long.ini", b"LongValue = " + b"x" * 9000 + b"\r\nAfter = 1\r\n")


# ---- Texture groups, matrix groups and colour tables: the shipped files' makers, on small inputs
def group_seeds(corpus):
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources"))
    import mkdatafiles as data
    textures = data.TEXTURES
    data.TEXTURES = textures[:1]
    save(os.path.join(corpus, "texturegroup"), "one.FFT", data.texture_group())
    data.TEXTURES = [textures[5], textures[8]]
    save(os.path.join(corpus, "texturegroup"), "two.FFT", data.texture_group())
    data.TEXTURES = []
    save(os.path.join(corpus, "texturegroup"), "empty.FFT", data.texture_group())
    data.TEXTURES = textures
    # Not read whole: the last item cut off by the end of the file, and a line of no item after the last.
    data.TEXTURES = textures[:2]
    two = data.texture_group()
    data.TEXTURES = textures
    save(os.path.join(corpus, "texturegroup"), "cutoff.FFT", two[:two.rindex(b":ENDITEM")])
    save(os.path.join(corpus, "texturegroup"), "stray.FFT", two + b"Power1=0.5\r\nNorthern Lights\r\n")
    tile = data.dib(3, 2, lambda x, y: (x * 60, y * 90, 30))
    # Two colours counted, the whole table of the depth held: the rows lie after its sixteen entries.
    four = struct.pack("<IiiHHIIiiII", 40, 2, 2, 1, 4, 0, 8, 0, 0, 2, 0) + bytes(16 * 4) + bytes((0x12, 0, 0, 0, 0x21, 0, 0, 0))
    save(os.path.join(corpus, "matrixgroup"), "two.MTX", data.matrix_group([tile, four]))
    save(os.path.join(corpus, "matrixgroup"), "empty.MTX", data.matrix_group([]))
    eight = struct.pack("<IiiHHIIiiII", 40, 4, 1, 1, 8, 0, 4, 0, 0, 1, 0) + bytes(256 * 4) + bytes((0, 0, 0, 0))
    save(os.path.join(corpus, "matrixgroup"), "counted.MTX", data.matrix_group([eight]))
    # The same tile holding only the entries it counts: refused, as its rows are not where they are read.
    save(os.path.join(corpus, "matrixgroup"), "short.MTX", data.matrix_group([eight[:44] + bytes(4)]))
    # Not read whole: a count of one over two elements, and an element of another kind between two tiles.
    two = bytearray(data.matrix_group([tile, four]))
    struct.pack_into("<I", two, 818, 1)
    save(os.path.join(corpus, "matrixgroup"), "toomany.MTX", bytes(two))
    other = bytearray(data.matrix_group([tile, eight, tile]))
    other[1082 + 72 + len(tile):1082 + 72 + len(tile) + 4] = b"MTXj"
    save(os.path.join(corpus, "matrixgroup"), "foreign.MTX", bytes(other))
    data.COLOURS, colours = data.COLOURS[:4], data.COLOURS
    save(os.path.join(corpus, "colourtable"), "four.CCL", data.colour_table() + b"odd==name=1,2,3\r\nbroken=4,5\r\n")
    data.COLOURS = colours


# ---- Clipboard images: packed DIBs as other programs put them on the clipboard
def clip_dib(bits, height=H, compression=0, size=40, used=0, masks=None, table=None, slack=0):
    head = struct.pack("<IiiHHIIiiII", size, W, height, 1, bits, compression, 0, 0, 0, used, 0)
    if size > 40:
        inside = struct.pack("<III", *masks) if masks else bytes(12)
        head += (inside + bytes(size - 52))[:size - 40]
    elif masks:
        head += struct.pack("<III", *masks)
    if table is None:
        table = bmp_table(bits) if bits <= 8 else b""
    return head + table + bmp_rows(bits, height < 0) + bytes(slack)


def clipboard_seeds(folder):
    for bits in (1, 4, 8, 16, 24, 32):
        save(folder, "rgb%d.dib" % bits, clip_dib(bits))
    save(folder, "topdown32.dib", clip_dib(32, height=-H))
    save(folder, "used3.dib", clip_dib(8, used=3, table=bmp_table(8, count=3)))
    save(folder, "slack24.dib", clip_dib(24, slack=37))
    save(folder, "fields565.dib", clip_dib(16, compression=3, masks=(0xF800, 0x07E0, 0x001F)))
    save(folder, "fields_wide.dib", clip_dib(32, compression=3, masks=(0xFFFFFFFF, 0xFF00, 0xFF)))
    save(folder, "fields_empty.dib", clip_dib(32, compression=3, masks=(0, 0xFFFF0000, 0xFFFF)))
    save(folder, "v52.dib", clip_dib(16, compression=3, size=52, masks=(0x7C00, 0x03E0, 0x001F)))
    save(folder, "v56.dib", clip_dib(32, compression=3, size=56, masks=(0xFF0000, 0xFF00, 0xFF)))
    save(folder, "v4.dib", clip_dib(32, compression=3, size=108, masks=(0xFF, 0xFF00, 0xFF0000)))
    save(folder, "v5.dib", clip_dib(32, compression=3, size=124, masks=(0xFFFFFFFF,) * 3))
    save(folder, "v5_rgb8.dib", clip_dib(8, size=124))


# ---- PNG
def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


ADAM7 = ((0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2))


def png_file(colour, depth, samples, interlace=False, extra=b"", plte=None):
    """samples(x, y) gives the channel values of a pixel; rows are packed at depth and filtered with 0."""
    def scanlines(xs, ys):
        out = b""
        for y in ys:
            vals = [v for x in xs for v in samples(x, y)]
            if depth == 16:
                row = b"".join(struct.pack(">H", v) for v in vals)
            elif depth == 8:
                row = bytes(vals)
            else:
                row = pack_row(vals, depth)
            out += b"\0" + row
        return out
    if interlace:
        raw = b""
        for x0, y0, dx, dy in ADAM7:
            xs, ys = range(x0, W, dx), range(y0, H, dy)
            if len(xs) and len(ys):
                raw += scanlines(xs, ys)
    else:
        raw = scanlines(range(W), range(H))
    data = b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, depth, colour, 0, 0, int(interlace)))
    if plte:
        data += png_chunk(b"PLTE", plte)
    return data + extra + png_chunk(b"IDAT", zlib.compress(raw)) + png_chunk(b"IEND", b"")


def png_seeds(folder):
    top = lambda depth: (1 << depth) - 1
    for depth in (1, 2, 4, 8, 16):
        save(folder, "grey%d.png" % depth, png_file(0, depth, lambda x, y, d=depth: ((x + y) % (top(d) + 1),)))
    for depth in (8, 16):
        t = top(depth)
        save(folder, "greyalpha%d.png" % depth, png_file(4, depth, lambda x, y, t=t: (x * t // W, y * t // H)))
        save(folder, "rgb%d.png" % depth, png_file(2, depth, lambda x, y, t=t: (x * t // W, y * t // H, t // 2)))
        save(folder, "rgba%d.png" % depth, png_file(6, depth, lambda x, y, t=t: (x * t // W, y * t // H, 7, t - x)))
    for depth in (1, 2, 4, 8):
        n = min(1 << depth, 6)
        plte = bytes(v for i in range(n) for v in (i * 40, 255 - i * 40, i * 9))
        save(folder, "palette%d.png" % depth, png_file(3, depth, lambda x, y, n=n: ((x + y) % n,), plte=plte))
    plte = bytes(range(12))
    save(folder, "palette_trns.png", png_file(3, 8, lambda x, y: ((x + y) % 4,), plte=plte,
                                              extra=png_chunk(b"tRNS", bytes((0, 128)))))
    save(folder, "rgb_trns_bkgd.png", png_file(2, 8, lambda x, y: (x * 50, y * 80, 5), extra=png_chunk(
        b"tRNS", struct.pack(">HHH", 0, 0, 5)) + png_chunk(b"bKGD", struct.pack(">HHH", 10, 20, 30))))
    save(folder, "grey2_bkgd_trns.png", png_file(0, 2, lambda x, y: ((x + y) % 4,), extra=png_chunk(
        b"tRNS", struct.pack(">H", 1)) + png_chunk(b"bKGD", struct.pack(">H", 2))))
    save(folder, "rgba_gama.png", png_file(6, 8, lambda x, y: (x * 50, y * 80, 5, 100), extra=png_chunk(
        b"gAMA", struct.pack(">I", 45455))))
    save(folder, "rgb_interlaced.png", png_file(2, 8, lambda x, y: (x * 50, y * 80, 5), interlace=True))
    # Found before: a chunk that claims 0.9 gigabytes of a file that holds a hundred bytes.
    grey = png_file(0, 16, lambda x, y: (x * 9000 + y,))
    idat = grey.index(b"IDAT") - 4
    save(folder, "huge_text.png", grey[:idat] + struct.pack(">I", 0x38000019) + b"tEXtComment\0x" + grey[idat:])
    save(folder, "palette2_interlaced.png", png_file(3, 2, lambda x, y: ((x * y) % 4,), interlace=True,
                                                     plte=bytes(range(12))))
    # Valid files with long text chunks before and after the image data, as long as an input of the fuzz
    # run may be (65536 bytes), and the other text kinds: the reader skips them all unread.
    rgb = png_file(2, 8, lambda x, y: (x * 50, y * 80, 5))
    idat, iend = rgb.index(b"IDAT") - 4, rgb.index(b"IEND") - 4
    long_text = png_chunk(b"tEXt", b"Comment\0" + bytes(b"abcdefghijklmnopqrstuvwxyz"[i % 26] for i in range(60000)))
    save(folder, "long_text_before.png", rgb[:idat] + long_text + rgb[idat:])
    save(folder, "long_text_after.png", rgb[:iend] + long_text + rgb[iend:])
    ztxt = png_chunk(b"zTXt", b"Comment\0\0" + zlib.compress(b"x" * 100000, 9))
    itxt = png_chunk(b"iTXt", b"Title\0\0\0en\0Title\0A lake at dusk")
    save(folder, "other_text.png", rgb[:idat] + ztxt + rgb[idat:iend] + itxt + rgb[iend:])


# ---- The association wizard's data files: the shipped ones and the line rules
def qorb_seeds(folder):
    here = os.path.dirname(os.path.abspath(__file__))
    for name in ("QORB.QRZ", "QORB.QRP"):
        with open(os.path.join(here, "..", "assocwizard", name), "rb") as f:
            save(folder, name, f.read())
    save(folder, "rules.txt", b"; a comment\r\n\r\n leading blank,x,1\r\nJPG,JPEG,1\r\nTIF,Tagged image\r\n"
         b"png,Portable,-7,\r\nWeird App,A.INI,Paint Section,4294967295\r\nNoIni,,S,1\r\nDots,..,S,1\n"
         b"Path,dir\\B.INI,S,2\nLast,C.INIX,Section,3")
    save(folder, "long.txt", b"Long" + b"x" * 300 + b",D.INI,S,1\r\nE" + b"y" * 250 + b",EE.INI,S,1\r\n")

def main():
    here = os.path.dirname(os.path.abspath(__file__))
    corpus = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "corpus")
    bmp_seeds(os.path.join(corpus, "bmp"))
    tga_seeds(os.path.join(corpus, "tga"))
    pcx_seeds(os.path.join(corpus, "pcx"))
    config_seeds(os.path.join(corpus, "config"))
    group_seeds(corpus)
    clipboard_seeds(os.path.join(corpus, "clipboard"))
    png_seeds(os.path.join(corpus, "png"))
    qorb_seeds(os.path.join(corpus, "qorbdata"))


if __name__ == "__main__":
    main()
