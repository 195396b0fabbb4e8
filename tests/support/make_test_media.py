#!/usr/bin/env python3
"""Writes small media files for the media service's tests: WAV (PCM, mu-law, IMA ADPCM), MIDI
(type 0) and AVI (uncompressed, RLE8 or Motion JPEG frames of one colour, optional PCM sound).
Everything is written by hand so the tests need no encoder; Motion JPEG frames come from Pillow.

Usable as a program (see --help) or imported (write_wav, write_midi, write_avi...)."""

import argparse
import io
import math
import struct
import sys


def chunk(tag, data):
    """A RIFF chunk: tag, size, data, padded to an even length."""
    return tag + struct.pack("<I", len(data)) + data + (b"\0" if len(data) % 2 else b"")


def riff_list(kind, tag, data):
    return chunk(kind, tag + data)


def sine_samples(count, freq, rate, amplitude=12000):
    return [int(amplitude * math.sin(2 * math.pi * freq * i / rate)) for i in range(count)]


# --- WAV -------------------------------------------------------------------------------------


def mulaw_byte(sample):
    """G.711 mu-law of a 16-bit sample."""
    bias, clip = 0x84, 32635
    sign = 0x80 if sample < 0 else 0
    sample = min(abs(sample), clip) + bias
    exponent = 7
    while exponent > 0 and not sample & (0x4000 >> (7 - exponent)):
        exponent -= 1
    mantissa = (sample >> (exponent + 3)) & 0x0F
    return ~(sign | (exponent << 4) | mantissa) & 0xFF


IMA_STEPS = [
    7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66,
    73, 80, 88, 97, 107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408,
    449, 494, 544, 598, 658, 724, 796, 876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066,
    2272, 2499, 2749, 3024, 3327, 3660, 4026, 4428, 4871, 5358, 5894, 6484, 7132, 7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794,
    32767]
IMA_INDEX = [-1, -1, -1, -1, 2, 4, 6, 8]


def ima_encode_block(samples):
    """One mono IMA ADPCM block: header (first sample, step index) then 4-bit codes, low nibble
    first."""
    predicted, index = samples[0], 0
    header = struct.pack("<hBB", predicted, index, 0)
    codes = []
    for sample in samples[1:]:
        step = IMA_STEPS[index]
        diff = sample - predicted
        code = 8 if diff < 0 else 0
        diff = abs(diff)
        delta = step >> 3
        for bit, part in ((4, step), (2, step >> 1), (1, step >> 2)):
            if diff >= part:
                code |= bit
                diff -= part
                delta += part
        predicted += -delta if code & 8 else delta
        predicted = max(-32768, min(32767, predicted))
        index = max(0, min(88, index + IMA_INDEX[code & 7]))
        codes.append(code)
    packed = bytes(codes[i] | (codes[i + 1] << 4) for i in range(0, len(codes), 2))
    return header + packed


def wav_bytes(ms=500, freq=440, encoding="pcm", rate=22050):
    count = rate * ms // 1000
    samples = sine_samples(count, freq, rate)
    if encoding == "pcm":
        fmt = struct.pack("<HHIIHH", 1, 1, rate, rate * 2, 2, 16)
        data = struct.pack("<%dh" % count, *samples)
        extra = b""
    elif encoding == "mulaw":
        fmt = struct.pack("<HHIIHHH", 7, 1, rate, rate, 1, 8, 0)
        data = bytes(mulaw_byte(s) for s in samples)
        extra = chunk(b"fact", struct.pack("<I", count))
    elif encoding == "adpcm":
        block_align = 256 * max(1, rate // 11025)  # as the usual encoders chose it
        per_block = (block_align - 4) * 2 + 1
        blocks = max(1, -(-count // per_block))
        samples += [0] * (blocks * per_block - count)
        data = b"".join(
            ima_encode_block(samples[b * per_block:(b + 1) * per_block]) for b in range(blocks))
        fmt = struct.pack("<HHIIHHHH", 0x11, 1, rate, rate * block_align // per_block,
                          block_align, 4, 2, per_block)
        extra = chunk(b"fact", struct.pack("<I", count))
    else:
        raise ValueError("unknown encoding " + encoding)
    return riff_list(b"RIFF", b"WAVE", chunk(b"fmt ", fmt) + extra + chunk(b"data", data))


# --- MIDI ------------------------------------------------------------------------------------


def var_length(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, 0x80 | (value & 0x7F))
        value >>= 7
    return bytes(out)


def midi_bytes(notes=8, ms_per_note=250):
    """Type 0, 480 ticks a quarter note, tempo so that one quarter note lasts ms_per_note."""
    division = 480
    events = b"\x00\xff\x51\x03" + (ms_per_note * 1000).to_bytes(3, "big")
    events += b"\x00\xc0\x00"  # piano
    for i in range(notes):
        key = 60 + (i * 2) % 12
        events += b"\x00" + bytes([0x90, key, 100])
        events += var_length(division) + bytes([0x80, key, 0])
    events += b"\x00\xff\x2f\x00"
    header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, division)
    return header + b"MTrk" + struct.pack(">I", len(events)) + events


def midi_header_only_bytes():
    return b"MThd" + struct.pack(">IHHH", 6, 0, 1, 480)


# --- AVI -------------------------------------------------------------------------------------


def rle8_frame(width, height):
    """BI_RLE8 picture of palette entry 0 everywhere: runs of at most 255 per line."""
    out = bytearray()
    for _ in range(height):
        left = width
        while left:
            run = min(255, left)
            out += bytes([run, 0])
            left -= run
        out += b"\x00\x00"  # end of line
    out[-2:] = b"\x00\x01"  # end of picture
    return bytes(out)


def video_frames(codec, width, height, frames, color):
    r, g, b = color
    if codec == "raw":
        # Bottom-up 24-bit BGR lines, each padded to 4 bytes.
        line = bytes([b, g, r]) * width
        line += b"\0" * (-len(line) % 4)
        return [line * height] * frames, 24, 0, b"DIB ", b""
    if codec == "rle8":
        palette = bytes([b, g, r, 0]) + b"\0" * 4 * 255
        return [rle8_frame(width, height)] * frames, 8, 1, b"\0\0\0\0", palette
    if codec == "mjpeg":
        from PIL import Image
        buffer = io.BytesIO()
        Image.new("RGB", (width, height), (r, g, b)).save(buffer, "JPEG", quality=90)
        return [buffer.getvalue()] * frames, 24, b"MJPG", b"MJPG", b""
    raise ValueError("unknown codec " + codec)


def avi_bytes(width=320, height=240, frames=10, fps=10, codec="raw", color=(255, 0, 0),
              audio=False, audio_rate=22050):
    pictures, bits, compression, handler, palette = video_frames(codec, width, height, frames,
                                                                 color)
    return avi_from_pictures(pictures, width, height, fps, bits, compression, handler, palette,
                             audio, audio_rate)


def avi_from_pictures(pictures, width, height, fps=10, bits=24, compression=b"MJPG",
                      handler=b"MJPG", palette=b"", audio=False, audio_rate=22050):
    """An AVI of the given encoded pictures, with a tone as its sound when audio is set."""
    frames = len(pictures)
    fourcc = compression if isinstance(compression, bytes) else struct.pack("<I", compression)
    frame_ms = 1000 / fps
    sound_per_frame = audio_rate // fps if audio else 0
    sounds = []
    for i in range(frames if audio else 0):
        part = sine_samples(sound_per_frame, 440, audio_rate)
        sounds.append(struct.pack("<%dh" % len(part), *part))

    biggest = max(len(p) for p in pictures)
    avih = struct.pack("<IIIIIIIIII4I", int(frame_ms * 1000), 0, 0, 0x10, frames, 0,
                       2 if audio else 1, biggest, width, height, 0, 0, 0, 0)
    strh_video = struct.pack("<4s4sIHHIIIIIIIIhhhh", b"vids", handler, 0, 0, 0, 0, 1, fps, 0,
                             frames, biggest, 0xFFFFFFFF, 0, 0, 0, width, height)
    strf_video = struct.pack("<IiiHH4sIiiII", 40, width, height, 1, bits, fourcc, biggest, 0, 0,
                             256 if palette else 0, 0) + palette
    streams = riff_list(b"LIST", b"strl", chunk(b"strh", strh_video) + chunk(b"strf", strf_video))
    if audio:
        strh_audio = struct.pack("<4s4sIHHIIIIIIIIhhhh", b"auds", b"\0\0\0\0", 0, 0, 0, 0, 1,
                                 audio_rate, 0, sound_per_frame * frames, audio_rate * 2,
                                 0xFFFFFFFF, 2, 0, 0, 0, 0)
        strf_audio = struct.pack("<HHIIHH", 1, 1, audio_rate, audio_rate * 2, 2, 16)
        streams += riff_list(b"LIST", b"strl",
                             chunk(b"strh", strh_audio) + chunk(b"strf", strf_audio))
    hdrl = riff_list(b"LIST", b"hdrl", chunk(b"avih", avih) + streams)

    movi = b""
    index = b""
    for i, picture in enumerate(pictures):
        entries = [(b"00dc", picture)] + ([(b"01wb", sounds[i])] if audio else [])
        for tag, data in entries:
            # idx1 offsets count from the 'movi' tag.
            index += struct.pack("<4sIII", tag, 0x10, 4 + len(movi), len(data))
            movi += chunk(tag, data)
    body = hdrl + riff_list(b"LIST", b"movi", movi) + chunk(b"idx1", index)
    return riff_list(b"RIFF", b"AVI ", body)


# --- command line ----------------------------------------------------------------------------


def write(path, data):
    with open(path, "wb") as out:
        out.write(data)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__)
    kinds = parser.add_subparsers(dest="kind", required=True)
    wav = kinds.add_parser("wav")
    wav.add_argument("out")
    wav.add_argument("--ms", type=int, default=500)
    wav.add_argument("--freq", type=float, default=440)
    wav.add_argument("--encoding", choices=["pcm", "mulaw", "adpcm"], default="pcm")
    wav.add_argument("--rate", type=int, default=22050)
    midi = kinds.add_parser("midi")
    midi.add_argument("out")
    midi.add_argument("--notes", type=int, default=8)
    midi.add_argument("--ms-per-note", type=int, default=250)
    header_only = kinds.add_parser("midi-header-only")
    header_only.add_argument("out")
    avi = kinds.add_parser("avi")
    avi.add_argument("out")
    avi.add_argument("--width", type=int, default=320)
    avi.add_argument("--height", type=int, default=240)
    avi.add_argument("--frames", type=int, default=10)
    avi.add_argument("--fps", type=int, default=10)
    avi.add_argument("--codec", choices=["raw", "rle8", "mjpeg"], default="raw")
    avi.add_argument("--color", default="255,0,0")
    avi.add_argument("--audio", action="store_true")
    args = parser.parse_args(argv)

    if args.kind == "wav":
        write(args.out, wav_bytes(args.ms, args.freq, args.encoding, args.rate))
    elif args.kind == "midi":
        write(args.out, midi_bytes(args.notes, args.ms_per_note))
    elif args.kind == "midi-header-only":
        write(args.out, midi_header_only_bytes())
    else:
        color = tuple(int(c) for c in args.color.split(","))
        if len(color) != 3 or not all(0 <= c <= 255 for c in color):
            parser.error("--color needs R,G,B from 0 to 255")
        write(args.out, avi_bytes(args.width, args.height, args.frames, args.fps, args.codec,
                                  color, args.audio))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
