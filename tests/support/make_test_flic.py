#!/usr/bin/env python3
"""Writes FLIC animations (.FLI and .FLC) by hand: colour maps (256- and 64-level), byte-run,
uncompressed and black full frames and the byte-oriented line delta, with room for damage the
tests need (odd sizes, out-of-step chunks, wrong counts).

Imported: build files from frame_bytes()/sub_chunk() pieces, or write a whole animation from a
list of 8-bit frames with animation(). As a program:

  make_test_flic.py demo OUT.FLI [--flc] [--speed N]     a small bouncing-ball animation
  make_test_flic.py images OUT.FLC PICTURE... [--flc] [--speed N]
        each picture one frame, all of one size (pictures not in palette mode share 256 colours
        Pillow chooses from all of them)

Frame data is a bytes object of width x height colour indexes, rows top-down; a palette is a list
of 256 (r, g, b) tuples of 0-255.
"""

import argparse
import struct
import sys

FLI_MAGIC, FLC_MAGIC, FRAME_TYPE = 0xAF11, 0xAF12, 0xF1FA
COLOUR_256, WORD_DELTA, COLOUR_64, LINE_DELTA, BLACK, BYTE_RUN, COPY, STAMP = 4, 7, 11, 12, 13, 15, 16, 18


def sub_chunk(kind, data, size=None):
    """A sub-chunk: size (given, or the true one), type, data."""
    return struct.pack("<IH", 6 + len(data) if size is None else size, kind) + data


def frame_bytes(chunks, kind=FRAME_TYPE, count=None, size=None):
    """A frame of the given sub-chunks (bytes each); count and size default to the true ones."""
    body = b"".join(chunks)
    return struct.pack("<IHH8x", 16 + len(body) if size is None else size, kind,
                       len(chunks) if count is None else count) + body


def header(width, height, frames, flc=False, speed=5, first_frame=128, file_size=0):
    """The 128-byte file header; frames is the frame count written (not counting the ring)."""
    out = bytearray(128)
    struct.pack_into("<IHHHHHH", out, 0, file_size, FLC_MAGIC if flc else FLI_MAGIC, frames,
                     width, height, 8, 3 if flc else 0)
    if flc:
        struct.pack_into("<I", out, 16, speed)
        struct.pack_into("<I", out, 80, first_frame)
    else:
        struct.pack_into("<H", out, 16, speed)
    return out


def flic(width, height, frames, flc=False, speed=5, count=None, prefix=b""):
    """A whole file: header, an optional chunk before the first frame (FLC), the frames as given
    (bytes each, the ring frame included when wanted); count is the header's frame count."""
    body = prefix + b"".join(frames)
    out = header(width, height, len(frames) if count is None else count, flc, speed,
                 128 + len(prefix), 128 + len(body))
    return bytes(out) + body


# Chunk encoders -------------------------------------------------------------------------------


def colour_map(palette, sixty_four=False, first=0):
    """A colour map of palette's entries from index first, in one packet. 64-level maps take
    components of 0-63 (palette values are divided by 4 unless sixty_four is 'raw')."""
    entries = bytearray()
    for r, g, b in palette:
        if sixty_four == "raw":
            entries += bytes((r, g, b))
        elif sixty_four:
            entries += bytes((r >> 2, g >> 2, b >> 2))
        else:
            entries += bytes((r, g, b))
    count = len(palette)
    kind = COLOUR_64 if sixty_four else COLOUR_256
    return sub_chunk(kind, struct.pack("<HBB", 1, first, count & 0xFF) + entries)


def byte_run(pixels, width, height):
    """A byte-run full frame: runs of 3 or more as repeats, the rest as literals."""
    out = bytearray()
    for y in range(height):
        row = pixels[y * width:(y + 1) * width]
        packets = bytearray()
        count = 0
        x = 0
        while x < width:
            run = 1
            while x + run < width and run < 127 and row[x + run] == row[x]:
                run += 1
            if run >= 3:
                packets += bytes((run, row[x]))
                x += run
            else:
                start = x
                while x < width and x - start < 127:
                    if x + 2 < width and row[x] == row[x + 1] == row[x + 2]:
                        break
                    x += 1
                if x == start:
                    x += 1
                packets += bytes((256 - (x - start),)) + row[start:x]
            count += 1
        out += bytes((min(count, 255),)) + packets
    return sub_chunk(BYTE_RUN, bytes(out))


def copy_frame(pixels):
    return sub_chunk(COPY, bytes(pixels))


def black_frame():
    return sub_chunk(BLACK, b"")


def line_delta(previous, pixels, width, height):
    """The byte-oriented line delta from previous to pixels: the changed lines from the first to
    the last, each as (skip, literal bytes) packets. None when nothing changed."""
    changed = [y for y in range(height)
               if previous[y * width:(y + 1) * width] != pixels[y * width:(y + 1) * width]]
    if not changed:
        return None
    first, last = changed[0], changed[-1]
    out = bytearray(struct.pack("<HH", first, last - first + 1))
    for y in range(first, last + 1):
        old, new = previous[y * width:(y + 1) * width], pixels[y * width:(y + 1) * width]
        packets = bytearray()
        count = 0
        x = 0
        while x < width:
            start = x
            while x < width and old[x] == new[x]:
                x += 1
            if x == width:
                break
            skip = x - start
            while skip > 255:  # a long skip: an empty literal packet carries 255 of it
                packets += bytes((255, 0))
                count += 1
                skip -= 255
            run = x
            while run < width and run - x < 127 and old[run] != new[run]:
                run += 1
            packets += bytes((skip, run - x)) + new[x:run]
            count += 1
            x = run
        if count > 255:  # too busy a line for one packet count: send the whole frame instead
            return byte_run(pixels, width, height)
        out += bytes((count,)) + packets
    return sub_chunk(LINE_DELTA, bytes(out))


# Whole animations -----------------------------------------------------------------------------


def animation(frames, width, height, flc=False, speed=5, sixty_four=None, ring=True):
    """A file playing frames: a list of (pixels, palette or None for the one before). The first
    frame is a byte-run frame, the others line deltas (empty frames when nothing changed), each
    with a colour map when its palette changed; the ring frame leads from the last back to the
    first. FLI files use 64-level colour maps unless sixty_four says otherwise."""
    if sixty_four is None:
        sixty_four = not flc
    out = []
    previous, previous_palette = None, None
    for pixels, palette in frames + ([frames[0]] if ring else []):
        chunks = []
        if palette is not None and palette != previous_palette:
            chunks.append(colour_map(palette, sixty_four))
            previous_palette = palette
        if previous is None:
            chunks.append(byte_run(pixels, width, height))
        else:
            delta = line_delta(previous, pixels, width, height)
            if delta is not None:
                chunks.append(delta)
        previous = pixels
        out.append(frame_bytes(chunks))
    return flic(width, height, out, flc, speed, count=len(frames))


def demo_frames(width=64, height=48, count=12):
    """A ball bouncing over a striped floor, in a palette of blues and an orange ball."""
    palette = [(0, 0, 0)] * 256
    for i in range(64):
        palette[i] = (i, i * 2, 128 + i * 2)
    palette[200] = (255, 140, 0)
    palette[201] = (255, 220, 120)
    frames = []
    for n in range(count):
        t = n / count
        cx = int(8 + (width - 16) * t)
        cy = int(height - 10 - (height - 20) * 4 * t * (1 - t))
        pixels = bytearray(width * height)
        for y in range(height):
            for x in range(width):
                if y >= height - 4:
                    pixels[y * width + x] = 20 + ((x + n * 2) // 4 % 2) * 20
                else:
                    pixels[y * width + x] = y * 63 // height
                d = (x - cx) ** 2 + (y - cy) ** 2
                if d <= 25:
                    pixels[y * width + x] = 201 if d <= 4 else 200
        frames.append((bytes(pixels), palette))
    return frames


def frames_from_pictures(paths):
    """Frames of pictures of one size: pictures in palette mode keep theirs, the others share 256
    colours chosen by Pillow from all of them together."""
    from PIL import Image
    images = [Image.open(p) for p in paths]
    width, height = images[0].size
    together = Image.new("RGB", (width, height * len(images)))
    for i, image in enumerate(images):
        together.paste(image.convert("RGB"), (0, i * height))
    shared = together.quantize(256)
    frames = []
    for image in images:
        if image.mode != "P":
            image = image.convert("RGB").quantize(palette=shared)
        flat = (image.getpalette() or []) + [0] * 768
        palette = [tuple(flat[i * 3:i * 3 + 3]) for i in range(256)]
        frames.append((image.tobytes(), palette))
    return frames, (width, height)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("kind", choices=["demo", "images"])
    parser.add_argument("out")
    parser.add_argument("pictures", nargs="*")
    parser.add_argument("--flc", action="store_true", help="write an FLC (speed in ms)")
    parser.add_argument("--speed", type=int, default=None,
                        help="FLI: 1/70 s units (the player shows speed x 15 ms); FLC: ms")
    args = parser.parse_args(argv)
    speed = args.speed if args.speed is not None else (80 if args.flc else 5)
    if args.kind == "demo":
        width, height = 64, 48
        frames = demo_frames(width, height)
    else:
        if not args.pictures:
            parser.error("images needs at least one picture")
        frames, (width, height) = frames_from_pictures(args.pictures)
    with open(args.out, "wb") as f:
        f.write(animation(frames, width, height, args.flc, speed))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
