#!/usr/bin/env python3
"""Packs one publication test folder, runs it headless and compares what came out.

A test folder holds the publication's files (RUNTIME.PUB and assets) and these test files,
which are not packed:
  events.txt     the events to replay (optional; an empty run otherwise)
  expect.jsonl   trace objects that must appear in this order; a line matches a trace object
                 when every field it names is equal ("t" is never compared)
  absent.jsonl   trace objects that must not appear at all
  expect.png     the screenshot, compared pixel for pixel
  probes.txt     "X Y #RRGGBB" lines: pixels of the screenshot; "FILE X Y #RRGGBB": pixels of a
                 screenshot the events saved as FILE (a window's, through "window TITLE")
  args           extra command-line arguments, one a line (switches such as /s or /Kintro)
  program        the program file's name (default: the folder's name)
  exit           the expected exit status (default 0)
  media          sounds and clips the test makes before packing: one a line, the arguments of
                 tests/support/make_test_media.py ("wav a.wav --ms 300", "avi c.avi --codec raw"),
                 "flic demo ANIM.FLI" for tests/support/make_test_flic.py,
                 "cartoon STRIP.PNG FRAMES OUT.CAR" for the player's cartoon tool,
                 "copy FILE NAME# COUNT" for COUNT copies of a file (# the copy's number
                 from 0), or "truncate FILE PERCENT" to cut a file made before
  timing         "FROM TO MIN_MS [MAX_MS]": FROM and TO are trace objects as in expect.jsonl
                 (JSON without spaces); the first TO after the first FROM comes MIN_MS (to
                 MAX_MS) milliseconds later: how long a wait held the script
  env            environment settings of the run, NAME=VALUE a line ({test} the test folder,
                 {work} the work folder); an empty VALUE removes the setting
  launched       what the run starts: with this file the run gets a launcher
                 (tests/support/record_launch.py) that records its arguments instead of
                 starting anything; one JSON array a line, {dir} standing for the program
                 file's folder, compared without regard to order (the starts run detached)
  damage         changes made to the packed file: "truncate N" (cut N bytes off the end),
                 "set-offset N" (write N as the directory offset), "strip-archive" (only
                 the player's image remains), "append TEXT" (bytes added at the end),
                 "rename-entry OLD NEW" (an entry's name in the directory, same length)
A folder "beside" holds files copied beside the program file, with their permissions, and not
packed: the disk files a publication names.
"""
import json
import os
import shutil
import struct
import subprocess
import sys
import time

TEST_FILES = {"events.txt", "expect.jsonl", "absent.jsonl", "expect.png", "probes.txt", "args",
              "program", "exit", "damage", "media", "timing", "env", "launched"}
MAKE_MEDIA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "support",
                          "make_test_media.py")
MAKE_FLIC = os.path.join(os.path.dirname(os.path.abspath(__file__)), "support",
                         "make_test_flic.py")
RECORD_LAUNCH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "support",
                             "record_launch.py")
CLOCK = "2026-03-01T15:07:09"


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\n") for line in f if line.strip() and not line.startswith("#")]


def apply_damage(program, lines):
    with open(program, "rb") as f:
        data = bytearray(f.read())
    for line in lines:
        words = line.split()
        if words[0] == "truncate":
            del data[len(data) - int(words[1]):]
        elif words[0] == "set-offset":
            data[-4:] = struct.pack("<I", int(words[1], 0))
        elif words[0] == "strip-archive":
            offset = struct.unpack("<I", data[-4:])[0]
            first = min([offset] + entry_offsets(data, offset))
            del data[first:]
        elif words[0] == "append":
            data += " ".join(words[1:]).encode()
        elif words[0] == "rename-entry":
            old, new = words[1].encode(), words[2].encode()
            offset = struct.unpack("<I", data[-4:])[0]
            at = data.find(bytes([len(old)]) + old, offset)
            if len(old) != len(new) or at < 0:
                fail("cannot rename the entry " + words[1])
            data[at + 1:at + 1 + len(new)] = new
        else:
            fail("unknown damage line: " + line)
    with open(program, "wb") as f:
        f.write(data)


def entry_offsets(data, directory):
    offsets, pos, end = [], directory, len(data) - 4
    while pos < end:
        n = data[pos]
        pos += 1 + n + 1
        offsets.append(struct.unpack("<I", data[pos:pos + 4])[0])
        pos += 16
    return offsets


def matches(expected, actual):
    return all(k == "t" or actual.get(k) == v for k, v in expected.items())


def compare_trace(test_dir, trace):
    path = os.path.join(test_dir, "expect.jsonl")
    if os.path.exists(path):
        pos = 0
        for line in read_lines(path):
            want = json.loads(line)
            while pos < len(trace) and not matches(want, trace[pos]):
                pos += 1
            if pos == len(trace):
                fail("trace lacks (in order): " + line + "\ntrace:\n" +
                     "\n".join(json.dumps(t) for t in trace))
            pos += 1
    path = os.path.join(test_dir, "absent.jsonl")
    if os.path.exists(path):
        for line in read_lines(path):
            want = json.loads(line)
            for t in trace:
                if matches(want, t):
                    fail("trace has what it must not: " + json.dumps(t))


def compare_launched(test_dir, work, log):
    path = os.path.join(test_dir, "launched")
    if not os.path.exists(path):
        return
    folder = os.path.realpath(work)
    want = sorted(json.dumps(json.loads(line.replace("{dir}", folder))) for line in read_lines(path))
    have = []
    for _ in range(100):  # the launchers run detached: give them up to ten seconds
        if os.path.exists(log):
            with open(log, encoding="utf-8") as f:
                have = sorted(json.dumps(json.loads(line)) for line in f if line.strip())
        if len(have) >= len(want):
            break
        time.sleep(0.1)
    if have != want:
        fail("the launcher received:\n%s\nexpected:\n%s" % ("\n".join(have), "\n".join(want)))


def make_media(player, test_dir, pub):
    path = os.path.join(test_dir, "media")
    if not os.path.exists(path):
        return
    for line in read_lines(path):
        words = line.split()
        if words[0] == "copy":
            for i in range(int(words[3])):
                target = os.path.join(pub, words[2].replace("#", str(i)))
                if target != os.path.join(pub, words[1]):
                    shutil.copy(os.path.join(pub, words[1]), target)
            continue
        if words[0] == "cartoon":
            strip, frames, out = (os.path.join(pub, words[1]), words[2], os.path.join(pub, words[3]))
            made = subprocess.run([player, "cartoon", strip, frames, "-o", out],
                                  capture_output=True, text=True)
            if made.returncode != 0:
                fail("cannot make the cartoon '%s': %s" % (line, made.stderr))
            continue
        if words[0] == "truncate":  # "truncate FILE PERCENT": keeps the first PERCENT of it
            target = os.path.join(pub, words[1])
            with open(target, "r+b") as f:
                f.truncate(os.path.getsize(target) * int(words[2]) // 100)
            continue
        if words[0] == "flic":  # "flic KIND OUT ...": the FLIC writer
            words[2] = os.path.join(pub, words[2])
            command = [MAKE_FLIC] + words[1:]
        else:  # "KIND OUT ...": the media writer
            words[1] = os.path.join(pub, words[1])
            command = [MAKE_MEDIA] + words
        made = subprocess.run([sys.executable] + command, capture_output=True, text=True)
        if made.returncode != 0:
            fail("cannot make the test media '%s': %s" % (line, made.stderr))


def compare_timing(test_dir, trace):
    path = os.path.join(test_dir, "timing")
    if not os.path.exists(path):
        return
    for line in read_lines(path):
        words = line.split()
        start, end = json.loads(words[0]), json.loads(words[1])
        low = int(words[2])
        high = int(words[3]) if len(words) > 3 else None
        first = next((t for t in trace if matches(start, t)), None)
        if first is None:
            fail("timing: the trace lacks " + words[0])
        after = trace[trace.index(first):]
        last = next((t for t in after if matches(end, t)), None)
        if last is None:
            fail("timing: the trace lacks %s after %s" % (words[1], words[0]))
        gap = last["t"] - first["t"]
        if gap < low or (high is not None and gap > high):
            fail("timing: %s came %d ms after %s, expected %d to %s ms" %
                 (words[1], gap, words[0], low, high if high is not None else "any"))


def open_screenshot(path):
    from PIL import Image
    if not os.path.exists(path):
        fail("no screenshot was saved as " + os.path.basename(path))
    return Image.open(path).convert("RGB")


def compare_pixels(test_dir, shot):
    want_png = os.path.join(test_dir, "expect.png")
    probes = os.path.join(test_dir, "probes.txt")
    if not os.path.exists(want_png) and not os.path.exists(probes):
        return
    from PIL import Image
    shots = {}
    if os.path.exists(want_png):
        got = open_screenshot(shot)
        want = Image.open(want_png).convert("RGB")
        if want.size != got.size:
            fail("screenshot is %dx%d, expect.png %dx%d" % (got.size + want.size))
        if want.tobytes() != got.tobytes():
            diff = [(x, y) for y in range(got.size[1]) for x in range(got.size[0])
                    if want.getpixel((x, y)) != got.getpixel((x, y))]
            fail("the screenshot differs from expect.png at %d pixels, first %s" %
                 (len(diff), diff[:5]))
    if os.path.exists(probes):
        for line in read_lines(probes):
            words = line.split()
            path = shot if len(words) == 3 else os.path.join(os.path.dirname(shot), words[0])
            x, y, colour = words[-3:]
            if path not in shots:
                shots[path] = open_screenshot(path)
            want = tuple(int(colour.lstrip("#")[i:i + 2], 16) for i in (0, 2, 4))
            have = shots[path].getpixel((int(x), int(y)))
            if have != want:
                fail("%s: pixel %s,%s is #%02X%02X%02X, expected %s" %
                     ((os.path.basename(path), x, y) + have + (colour,)))


def main():
    player, test_dir, work = sys.argv[1], sys.argv[2], sys.argv[3]
    name = os.path.basename(os.path.normpath(test_dir))
    shutil.rmtree(work, ignore_errors=True)
    pub = os.path.join(work, "pub")
    os.makedirs(pub)
    for entry in os.listdir(test_dir):
        src = os.path.join(test_dir, entry)
        if entry not in TEST_FILES and os.path.isfile(src):
            shutil.copy(src, pub)
    make_media(player, test_dir, pub)
    program_name = name
    if os.path.exists(os.path.join(test_dir, "program")):
        program_name = read_lines(os.path.join(test_dir, "program"))[0].strip()
    program = os.path.join(work, program_name)
    packed = subprocess.run([player, "pack", pub, "-o", program], capture_output=True, text=True)
    if packed.returncode != 0:
        fail("pack failed: " + packed.stderr)
    beside = os.path.join(test_dir, "beside")
    if os.path.isdir(beside):
        for entry in os.listdir(beside):
            shutil.copy(os.path.join(beside, entry), work)
    if os.path.exists(os.path.join(test_dir, "damage")):
        apply_damage(program, read_lines(os.path.join(test_dir, "damage")))

    trace_path = os.path.join(work, "trace.jsonl")
    shot = os.path.join(work, "screenshot.png")
    cmd = [program, "--headless", "--trace", trace_path, "--clock", CLOCK, "--screenshot", shot]
    events = os.path.join(test_dir, "events.txt")
    if os.path.exists(events):
        cmd += ["--events", os.path.abspath(events)]
    if os.path.exists(os.path.join(test_dir, "args")):
        cmd += [a.strip() for a in read_lines(os.path.join(test_dir, "args"))]
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    if os.path.exists(os.path.join(test_dir, "env")):
        for line in read_lines(os.path.join(test_dir, "env")):
            key, _, value = line.partition("=")
            value = value.replace("{test}", os.path.abspath(test_dir)).replace("{work}", work)
            if value:
                env[key] = value
            else:
                env.pop(key, None)
    launch_log = os.path.join(work, "launched.jsonl")
    if os.path.exists(os.path.join(test_dir, "launched")):
        cmd += ["--launcher", RECORD_LAUNCH]
        env["FOLVANE_LAUNCH_LOG"] = launch_log
    try:
        run = subprocess.run(cmd, capture_output=True, text=True, timeout=240, env=env, cwd=work)
    except subprocess.TimeoutExpired:
        fail("the player did not end within 240 s")
    want_exit = 0
    if os.path.exists(os.path.join(test_dir, "exit")):
        want_exit = int(read_lines(os.path.join(test_dir, "exit"))[0])
    if run.returncode != want_exit:
        fail("exit status %d, expected %d\nstdout:\n%s\nstderr:\n%s" %
             (run.returncode, want_exit, run.stdout, run.stderr))
    trace = []
    if os.path.exists(trace_path):
        with open(trace_path, encoding="utf-8") as f:
            trace = [json.loads(line) for line in f if line.strip()]
    compare_trace(test_dir, trace)
    compare_launched(test_dir, work, launch_log)
    compare_timing(test_dir, trace)
    compare_pixels(test_dir, shot)
    print("ok: " + name)


if __name__ == "__main__":
    main()
