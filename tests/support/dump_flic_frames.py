#!/usr/bin/python3
"""Writes every frame of a FLIC file as Pillow decodes it, for comparing our decoder with it.

Usage: dump_flic_frames.py FILE   (Debian's /usr/bin/python3 with Pillow)

Output on stdout: one text line "width height frames", then per frame width x height colour
indexes followed by width x height x 3 bytes of RGB, rows top-down.
"""

import struct
import sys

from PIL import Image


def start_at_first_frame(image, path):
    """Pillow 9 (Debian 12's) starts an FLC at offset 128 even when the header puts the first
    frame later, behind a prefix chunk: it fails on that chunk and misses the first frame's
    colour map. Point it at the frame and let it read the colour map there."""
    with open(path, "rb") as f:
        data = f.read()
    magic, first = struct.unpack_from("<H", data, 4)[0], struct.unpack_from("<I", data, 80)[0]
    if magic != 0xAF12 or first <= 128 or struct.unpack_from("<H", data, 132)[0] != 0xF100:
        return
    size = struct.unpack_from("<I", data, first)[0]
    image.tile = [("fli", (0, 0) + image.size, first, None)]
    image.decodermaxblock = size
    image._FliImageFile__offset = first + size
    palette = [(a, a, a) for a in range(256)]
    at = first + 16
    for _ in range(struct.unpack_from("<H", data, first + 6)[0]):
        chunk_size, kind = struct.unpack_from("<IH", data, at)
        if kind in (4, 11):
            image.fp.seek(at + 6)
            image._palette(palette, 2 if kind == 11 else 0)
            flat = b"".join(bytes(rgb) for rgb in palette)
            image.putpalette(flat)
            break
        at += chunk_size


def main(path):
    image = Image.open(path)
    start_at_first_frame(image, path)
    out = sys.stdout.buffer
    out.write(f"{image.width} {image.height} {image.n_frames}\n".encode())
    for index in range(image.n_frames):
        image.seek(index)
        out.write(image.tobytes())
        out.write(image.convert("RGB").tobytes())
    out.flush()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
