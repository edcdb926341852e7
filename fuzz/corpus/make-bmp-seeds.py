#!/usr/bin/env python3
"""Writes the picture seeds of fuzz_bmp into bmp/: small bitmaps in each
layout the decoder meets (bottom-up and top-down rows, palettes of 1, 4 and
8 bits, run-length data, 16-bit bit fields, 32 bits, the old 12-byte
header) and one GIF, replacing the files there."""
import os
import struct


def file_header(size, offset):
    return b"BM" + struct.pack("<IHHI", size, 0, 0, offset)


def info_header(width, height, bits, compression=0, image_size=0, colours=0):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, image_size, 2835, 2835, colours, 0)


def padded(row):
    return row + b"\0" * (-len(row) % 4)


def bitmap(width, height, bits, rows, palette=b"", compression=0, masks=b""):
    data = b"".join(rows)
    header = info_header(width, height, bits, compression, len(data), len(palette) // 4)
    offset = 14 + len(header) + len(masks) + len(palette)
    return file_header(offset + len(data), offset) + header + masks + palette + data


def rgb24(pixels):
    return padded(b"".join(bytes((b, g, r)) for r, g, b in pixels))


seeds = {}
seeds["rgb24-bottom-up.bmp"] = bitmap(3, 2, 24, [rgb24([(255, 0, 0), (0, 255, 0), (0, 0, 255)]),
                                                 rgb24([(10, 20, 30), (200, 100, 50), (255, 255, 255)])])
seeds["rgb24-top-down.bmp"] = bitmap(2, -2, 24, [rgb24([(1, 2, 3), (4, 5, 6)]), rgb24([(7, 8, 9), (250, 0, 250)])])
grey = b"".join(bytes((v, v, v, 0)) for v in range(0, 256, 32))
seeds["palette8.bmp"] = bitmap(4, 2, 8, [padded(bytes((0, 1, 2, 3))), padded(bytes((7, 6, 5, 4)))], grey)
mono = bytes((0, 0, 0, 0, 255, 255, 255, 0))
seeds["palette1.bmp"] = bitmap(9, 2, 1, [padded(bytes((0b10101010, 0b10000000))), padded(bytes((0xFF, 0)))], mono)
seeds["palette4.bmp"] = bitmap(3, 1, 4, [padded(bytes((0x01, 0x20)))], grey[:12])
# Run-length 8-bit: two runs, an end of line, literal pixels, the end of the picture.
rle = bytes((2, 1, 2, 3, 0, 0, 0, 4, 4, 5, 6, 7, 0, 1))
seeds["rle8.bmp"] = bitmap(4, 2, 8, [rle], grey, compression=1)
masks = struct.pack("<III", 0xF800, 0x07E0, 0x001F)
seeds["bitfields565.bmp"] = bitmap(2, 2, 16, [padded(struct.pack("<HH", 0xF800, 0x07E0)),
                                             padded(struct.pack("<HH", 0x001F, 0xFFFF))], compression=3, masks=masks)
seeds["rgb32.bmp"] = bitmap(2, 1, 32, [bytes((1, 2, 3, 0, 4, 5, 6, 0))])
core = struct.pack("<IHHHH", 12, 2, 2, 1, 24)
core_rows = rgb24([(9, 9, 9), (90, 90, 90)]) * 2
seeds["core-header.bmp"] = file_header(14 + 12 + len(core_rows), 26) + core + core_rows
# A 1x1 GIF: header, screen descriptor with a two-colour table, one image, LZW data.
seeds["one-pixel.gif"] = (b"GIF89a" + struct.pack("<HHBBB", 1, 1, 0x80, 0, 0) + bytes((255, 0, 0, 0, 0, 255)) +
                          b"," + struct.pack("<HHHHB", 0, 0, 1, 1, 0) + bytes((2, 2, 0x44, 0x01, 0)) + b";")

for name, data in seeds.items():
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "bmp", name), "wb") as out:
        out.write(data)
