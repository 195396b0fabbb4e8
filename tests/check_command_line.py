#!/usr/bin/env python3
"""What the player and its tools say and do on the command line: start-up failures that name the
file and what is wrong with it, a pack that cannot hurt its input, the laid-out text files of
`folvane layout` and the cartoon files of `folvane cartoon`.

Usage: check_command_line.py FOLVANE WORK_DIR startup|pack|memory|layout|cartoon

Each case runs the player in a fresh folder and checks the exit status, the words on the standard
error and what happened to the files.
"""
import hashlib
import os
import resource
import shutil
import signal
import struct
import subprocess
import sys
import zlib

CRLF_PUB = ("Title=T\r\nScreenWidth=320\r\nScreenHeight=240\r\nNewPage=One\r\nPageColor=255\r\n")


def fail(case, message):
    print("FAIL [%s]: %s" % (case, message))
    sys.exit(1)


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def run(cmd, cwd, limit_file_size=None, limit_address_space=None):
    def limit():
        if limit_file_size is not None:
            resource.setrlimit(resource.RLIMIT_FSIZE, (limit_file_size, limit_file_size))
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        if limit_address_space is not None:
            resource.setrlimit(resource.RLIMIT_AS, (limit_address_space, limit_address_space))
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    return subprocess.run(cmd, cwd=cwd, capture_output=True, text=True, timeout=90, env=env,
                          preexec_fn=limit)


def expect(case, result, status, *phrases):
    if result.returncode != status:
        fail(case, "exit status %d, expected %d\nstdout:\n%s\nstderr:\n%s" %
             (result.returncode, status, result.stdout, result.stderr))
    for phrase in phrases:
        if phrase not in result.stderr + result.stdout:
            fail(case, "the output lacks %r\nstdout:\n%s\nstderr:\n%s" %
                 (phrase, result.stdout, result.stderr))


def make_folder(work, name, files):
    folder = os.path.join(work, name)
    os.makedirs(folder)
    for file_name, data in files.items():
        with open(os.path.join(folder, file_name), "wb") as f:
            f.write(data if isinstance(data, bytes) else data.encode("cp1252"))
    return folder


def pack(folvane, work, folder, out):
    result = run([folvane, "pack", folder, "-o", out], work)
    expect("pack " + folder, result, 0, "packed")
    return out


def png(width, height, rgb=b"\x33\x66\x99"):
    """A PNG of one colour whose bottom-left pixel is magenta."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    rows = [b"\0" + rgb * width] * (height - 1) + [b"\0" + b"\xff\x00\xff" + rgb * (width - 1)]
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)  # 8-bit RGB
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(b"".join(rows))) + chunk(b"IEND", b""))


def flic(width, height, magic=0xAF12):
    header = bytearray(128)
    struct.pack_into("<IHHHH", header, 0, 128, magic, 1, width, height)
    return bytes(header)


def listed_entries(folvane, work, program):
    """The archive directory `folvane list` prints: name -> (kind, width, height)."""
    result = run([folvane, "list", program], work)
    expect("list " + program, result, 0, "name")
    entries = {}
    for line in result.stdout.splitlines()[1:]:
        fields = line.split()
        entries[fields[0]] = (int(fields[1]), int(fields[4]), int(fields[5]))
    return entries


def loaded_end(elf):
    """Where the last segment the system loads ends: a program cut there still runs."""
    phoff = struct.unpack_from("<Q", elf, 0x20)[0]
    phentsize, phnum = struct.unpack_from("<HH", elf, 0x36)
    end = 0
    for i in range(phnum):
        p_type, _, p_offset, _, _, p_filesz = struct.unpack_from("<IIQQQQ", elf,
                                                                 phoff + i * phentsize)
        if p_type == 1:  # PT_LOAD
            end = max(end, p_offset + p_filesz)
    return end


def startup_cases(folvane, work):
    program = pack(folvane, work, make_folder(work, "pub", {"RUNTIME.PUB": CRLF_PUB}),
                   os.path.join(work, "program"))
    with open(program, "rb") as f:
        data = f.read()
    cut = os.path.join(work, "cut-short")
    with open(cut, "wb") as f:
        f.write(data[:loaded_end(data)])  # it still runs, but its section table is gone
    os.chmod(cut, 0o755)
    damaged = os.path.join(work, "damaged")
    with open(damaged, "wb") as f:
        f.write(data[:-10])  # the archive at its end is cut
    os.chmod(damaged, 0o755)
    empty = os.path.join(work, "empty")
    open(empty, "wb").close()
    text = os.path.join(work, "notes.txt")
    with open(text, "w") as f:
        f.write("just some text\n")
    bare = os.path.join(work, "bare-player")
    shutil.copy(folvane, bare)

    cases = [
        # (what, command, exit status, phrases)
        ("a missing absolute path", [folvane, "/nonexistent/file", "--headless"], 1,
         ["/nonexistent/file: no such file"]),
        ("a missing relative path with a folder", [folvane, "sub/missing.run", "--headless"], 1,
         ["sub/missing.run: no such file"]),
        ("a folder", [folvane, work, "--headless"], 1, [work + ": is a folder"]),
        ("an empty file", [folvane, empty, "--headless"], 1, [empty + ": is empty"]),
        ("a text file", [folvane, text, "--headless"], 1, [text + ": holds no publication"]),
        ("the bare player as a file", [folvane, bare, "--headless"], 1,
         [bare + ": holds no publication"]),
        ("a program file with a damaged archive", [folvane, damaged, "--headless"], 1,
         [damaged + ": is damaged"]),
        ("a program file cut short, run itself", [cut, "--headless"], 1, [cut + ": is cut short"]),
        ("a damaged program file, run itself", [damaged, "--headless"], 1,
         [damaged + ": is damaged", "Unable to access resource data."]),
        ("a start page that does not exist", [program, "--headless", "/Knowhere"], 0,
         ["no page \"NOWHERE\""]),
        ("a launcher that is not there", [program, "--headless", "--launcher", "no/such/cmd"], 2,
         ["--launcher: no program no/such/cmd to run"]),
        ("a launcher that is a folder", [program, "--headless", "--launcher", work], 2,
         ["--launcher: no program " + work + " to run"]),
    ]
    for what, cmd, status, phrases in cases:
        expect(what, run(cmd, work), status, *phrases)

    # Lines the reader skips are named once per cause, and the publication still runs.
    junk = pack(folvane, work, make_folder(work, "junk", {
        "RUNTIME.PUB": CRLF_PUB + "#!junk\r\nmore junk\r\nObjectType=5\r\nX1=1\r\n"}),
        os.path.join(work, "junk-program"))
    expect("garbage lines", run([junk, "--headless"], work), 0,
           "RUNTIME.PUB line 6: \"#!junk\" is not a key", "(1 more line like it)")

    # A publication file written with LF alone, packed by another tool, names the cause.
    lf_program = os.path.join(work, "lf-program")
    shutil.copy(bare, lf_program)
    with open(lf_program, "ab") as f:
        name = b"RUNTIME.PUB"
        body = CRLF_PUB.replace("\r\n", "\n").encode()
        offset = os.path.getsize(bare)
        f.write(body)
        f.write(bytes([len(name)]) + name + bytes([0]))
        f.write(offset.to_bytes(4, "little") + len(body).to_bytes(4, "little") + bytes(8))
        f.write((offset + len(body)).to_bytes(4, "little"))
    expect("a publication file with LF line ends", run([lf_program, "--headless"], work), 1,
           "no CR LF line ends")
    expect("list names LF line ends", run([folvane, "list", lf_program], work), 0,
           "RUNTIME.PUB", "line ends without CR")


def font_named(family):
    """The smallest font file a face name can be read from: one naming table, one name."""
    text = family.encode("utf-16-be")
    name_table = struct.pack(">HHH", 0, 1, 18) + struct.pack(">HHHHHH", 3, 1, 0x409, 1,
                                                             len(text), 0) + text
    header = struct.pack(">IHHHH", 0x00010000, 1, 16, 0, 0)
    record = b"name" + struct.pack(">III", 0, 12 + 16, len(name_table))
    return header + record + name_table


def pack_cases(folvane, work):
    source = make_folder(work, "mypub", {"RUNTIME.PUB": CRLF_PUB, "PIC.BMP": b"BM not really"})
    before = {name: digest(os.path.join(source, name)) for name in os.listdir(source)}

    def unchanged(case):
        after = {name: digest(os.path.join(source, name)) for name in os.listdir(source)}
        if after != before:
            fail(case, "the folder being packed changed: %s" % sorted(after))

    for what, out in [("onto its own publication file", os.path.join(source, "RUNTIME.PUB")),
                      ("onto a picture it packs", os.path.join(source, "PIC.BMP")),
                      ("onto the folder", source)]:
        expect(what, run([folvane, "pack", source, "-o", out], work), 1, out)
        unchanged(what)

    # A failed write leaves an existing output as it was, and nothing beside it.
    out_dir = os.path.join(work, "out")
    os.makedirs(out_dir)
    out = os.path.join(out_dir, "program")
    with open(out, "wb") as f:
        f.write(b"the earlier program")
    result = run([folvane, "pack", source, "-o", out], work, limit_file_size=64 * 1024)
    expect("a failed write", result, 1, "cannot write " + out, "unchanged")
    with open(out, "rb") as f:
        if f.read() != b"the earlier program":
            fail("a failed write", "the existing output was changed")
    if os.listdir(out_dir) != ["program"]:
        fail("a failed write", "files left behind: %s" % os.listdir(out_dir))

    # An earlier output inside the folder is replaced, not packed.
    inside = os.path.join(source, "mypub.run")
    expect("an output inside the folder", run([folvane, "pack", source, "-o", inside], work), 0)
    expect("repacking into the folder", run([folvane, "pack", source, "-o", inside], work), 0,
           "leaving out", "packed 2 files")
    os.remove(inside)

    no_pub = make_folder(work, "nopub", {"README.TXT": "hello"})
    expect("a folder without RUNTIME.PUB",
           run([folvane, "pack", no_pub, "-o", os.path.join(work, "x")], work), 1,
           "has no publication file RUNTIME.PUB")
    if os.path.exists(os.path.join(work, "x")):
        fail("a folder without RUNTIME.PUB", "an output was written")
    expect("-o without a value", run([folvane, "pack", source, "-o"], work), 2,
           "-o needs a value")
    expect("pack --help", run([folvane, "pack", "--help"], work), 0, "usage: folvane pack DIR -o OUT")
    expect("list --help", run([folvane, "list", "--help"], work), 0, "usage: folvane list FILE")

    # Line ends, subfolders and what the publication names but the folder lacks.
    linux = make_folder(work, "linux", {"RUNTIME.PUB": (
        "Title=T\nNewPage=One\nObjectType=4\nFileName=pics\\MISSING.BMP\nObjectType=3\n"
        "Font=No Such Face\nAction=PlaySoundFile \"ding.wav\" \"0\"|TextWindow \"t\" \"1\" \"1\" "
        "\"1\" \"1\" \"[name].txt\" \"\"\nObjectType=8\nFont=Arial\n")})
    os.makedirs(os.path.join(linux, "extras"))
    program = os.path.join(work, "linux-program")
    result = run([folvane, "pack", linux, "-o", program], work)
    expect("a Linux-written folder", result, 0, "stored 9 line ends written as LF alone as CR LF",
           "skipped the subfolder extras/", "the picture \"pics\\MISSING.BMP\"",
           "the font \"No Such Face\"", "\"ding.wav\"")
    for quiet in ("[name].txt", "\"Arial\""):
        if quiet in result.stderr:
            fail("a Linux-written folder", "warned about %s:\n%s" % (quiet, result.stderr))
    expect("the converted publication runs", run([program, "--headless"], work), 0)

    # Fonts are stored under their face names, which the font file gives.
    for what, family, status, phrases in [
            ("a font named like the publication file", "RUNTIME.PUB", 1,
             ["would both be stored as RUNTIME.PUB"]),
            ("a font with separators and a line break", "../evil\nname", 0, ["packed"]),
    ]:
        folder = make_folder(work, "fonts-%d" % status, {"RUNTIME.PUB": CRLF_PUB,
                                                         "FACE.TTF": font_named(family)})
        out = os.path.join(work, "fonts-program-%d" % status)
        expect(what, run([folvane, "pack", folder, "-o", out], work), status, *phrases)
    listed = run([folvane, "list", out], work)
    expect("list shows a cleaned face name", listed, 0, "EVILNAME")

    # Cartoons are stored as kind 4; flic animations as pictures with their header's frame size.
    media = make_folder(work, "animations", {
        "RUNTIME.PUB": CRLF_PUB, "WALK.CAR": b"SN" + bytes(10), "SPIN.FLC": flic(320, 200),
        "OLD.FLI": flic(64, 48, 0xAF11), "JUNK.FLI": b"not a flic"})
    program = os.path.join(work, "animations-program")
    expect("animations", run([folvane, "pack", media, "-o", program], work), 0,
           "JUNK.FLI has no FLI/FLC header")
    entries = listed_entries(folvane, work, program)
    for name, stored in [("WALK.CAR", (4, 0, 0)), ("SPIN.FLC", (2, 320, 200)),
                         ("OLD.FLI", (2, 64, 48)), ("JUNK.FLI", (2, 0, 0))]:
        if entries.get(name) != stored:
            fail("animations", "%s stored as %r, expected %r" % (name, entries.get(name), stored))

    # A link in the folder to a file outside it is not packed.
    linked = make_folder(work, "linked", {"RUNTIME.PUB": CRLF_PUB})
    os.symlink("/etc/hostname", os.path.join(linked, "HOST.TXT"))
    result = run([folvane, "pack", linked, "-o", os.path.join(work, "linked-program")], work)
    expect("a link to a file outside the folder", result, 0, "skipped", "HOST.TXT",
           "packed 1 files")


def memory_cases(folvane, work):
    with open(folvane, "rb") as f:
        if b"__asan_init" in f.read():
            # The address sanitizer reserves more address space than any limit leaves.
            print("skipped: memory exhaustion cannot be provoked in a sanitizer build")
            return
    # Values of 8 MB kept under 300 names need more memory than the run may have: the memory
    # message stops the script, and the player goes on to its orderly end.
    script = ['SetVar "S" "0123456789abcdef"', 'SetVar "N" "0"', 'While "[N]" "<" "19"',
              'SetVar "S" "[S][S]"', 'Math "[N]+1" "0" "N"', 'EndWhile']
    script += ['SetVar "V%d" "[S]"' % i for i in range(300)]
    script += ['SetVar "NEVER" "1"']
    program = pack(folvane, work, make_folder(work, "hungry", {"RUNTIME.PUB": (
        "Title=Hungry\r\nNewPage=One\r\nPageAction=" + "|".join(script) + "\r\n")}),
        os.path.join(work, "hungry-program"))
    result = run([program, "--headless"], work, limit_address_space=768 << 20)
    expect("memory exhausted by a script", result, 0, "Not enough memory!")


def layout_cases(folvane, work):
    folder = make_folder(work, "texts", {
        "story.txt": "^C^BA title^b\r\n\r\n" + "Words of a paragraph that wraps. " * 20 +
                     "\r\n^LA link=GotoPage Two^l and ^Manchor^m more.\r\n"})
    source, out = os.path.join(folder, "story.txt"), os.path.join(folder, "story.lay")

    def leftovers():
        return [n for n in os.listdir(folder) if n.endswith(".$$$")]

    def laid_out_lines(case):
        with open(out, "rb") as f:
            data = f.read()
        if not data.endswith(b"\r\n"):
            fail(case, "the laid-out file does not end in CR LF")
        lines = data[:-2].split(b"\r\n")
        if len({len(line) for line in lines}) != 1 or not all(
                line.startswith(b"^Z") and line.endswith(b" ") for line in lines):
            fail(case, "lines not of one length, each a header first and a space last:\n%r" % lines)
        return lines

    result = run([folvane, "layout", source, "-o", out, "--font", "Times New Roman", "--size", "12",
                  "--width", "300"], work)
    lines = laid_out_lines("wrapped")
    expect("wrapped", result, 0, "YRange=%d" % len(lines), "MaxLineHeight=", "XRange=300")
    if len(lines) < 6 or not lines[0].startswith(b"^Z") or b"^C" not in lines[0]:
        fail("wrapped", "expected a centred title and a wrapped paragraph:\n%r" % lines)
    if leftovers():
        fail("wrapped", "work files left: %s" % leftovers())

    result = run([folvane, "layout", source, "-o", out, "--no-wrap", "--style", "bi"], work)
    expect("one line per paragraph", result, 0, "YRange=4")
    if len(laid_out_lines("one line per paragraph")) != 4:
        fail("one line per paragraph", "not 4 lines")

    before = digest(out)
    for case, args, status, phrase in [
            ("a missing source", [os.path.join(folder, "none.txt"), "-o", out], 1, "no such file"),
            ("the source as its own output", [source, "-o", source], 1, "is SOURCE"),
            ("a folder as output", [source, "-o", folder], 1, "a folder"),
            ("width and no wrapping", [source, "-o", out, "--width", "9", "--no-wrap"], 2,
             "exclude each other"),
            ("a style letter unknown", [source, "-o", out, "--style", "bq"], 2, "--style"),
    ]:
        expect(case, run([folvane, "layout"] + args, work), status, phrase)
        if digest(out) != before:
            fail(case, "the output was changed")
    # The disk fills while the laid-out file is written: the old output stays, nothing is left.
    result = run([folvane, "layout", source, "-o", out, "--width", "40"], work,
                 limit_file_size=2048)
    expect("a full disk", result, 1, "cannot be written")
    if digest(out) != before or leftovers():
        fail("a full disk", "the output changed or work files were left: %s" % leftovers())
    expect("help", run([folvane, "layout", "--help"], work), 0, "usage: folvane layout")
    shipped_layouts_are_current(folvane, work)


def cartoon_cases(folvane, work):
    strip = png(42, 6)
    folder = make_folder(work, "strips", {"WALK.PNG": strip, "NOTES.TXT": "not a picture"})
    source, out = os.path.join(folder, "WALK.PNG"), os.path.join(folder, "WALK.CAR")
    result = run([folvane, "cartoon", source, "4", "-o", out], work)
    expect("a strip of four frames", result, 0, "4 frames of 10 x 6 pixels",
           "transparent colour #FF00FF", "last 2 pixels are never shown")
    with open(out, "rb") as f:
        if f.read() != b"SN" + struct.pack("<IIH", 12, len(strip), 4) + strip:
            fail("a strip of four frames", "the cartoon file is not the header and the strip")

    before = digest(out)
    for case, args, status, phrase in [
            ("a missing strip", [os.path.join(folder, "NONE.PNG"), "4"], 1, "no such file"),
            ("a strip that is no PNG", [os.path.join(folder, "NOTES.TXT"), "4"], 1, "not a PNG"),
            ("no frames", [source, "0"], 1, "from 1 to 65535"),
            ("frames beyond the file's count", [source, "65536"], 1, "from 1 to 65535"),
            ("frames not a number", [source, "four"], 1, "from 1 to 65535"),
            ("more frames than pixels", [source, "43"], 1, "42 pixels wide"),
            ("no output named", [source, "4", "-o"], 2, "-o needs a value"),
    ]:
        expect(case, run([folvane, "cartoon"] + args + (["-o", out] if "-o" not in args else []),
                         work), status, phrase)
        if digest(out) != before:
            fail(case, "the output was changed")
    expect("the strip as its own output",
           run([folvane, "cartoon", source, "4", "-o", source], work), 1, "is STRIP.PNG")
    if digest(source) != hashlib.sha256(strip).hexdigest():
        fail("the strip as its own output", "the strip was changed")

    # Outputs that cannot be written: the old output stays, nothing is left beside it.
    expect("a missing folder", run([folvane, "cartoon", source, "4", "-o",
                                    os.path.join(folder, "none", "WALK.CAR")], work), 1,
           "no such folder")
    expect("a full disk", run([folvane, "cartoon", source, "2", "-o", out], work,
                              limit_file_size=64), 1, "cannot write", "unchanged")
    if digest(out) != before or sorted(os.listdir(folder)) != ["NOTES.TXT", "WALK.CAR", "WALK.PNG"]:
        fail("a full disk", "the output changed or files were left: %s" % os.listdir(folder))

    expect("help", run([folvane, "cartoon", "--help"], work), 0,
           "usage: folvane cartoon STRIP.PNG FRAMES -o OUT.CAR")
    expect("the player's help", run([folvane, "--help"], work), 0, "folvane cartoon --help")


# The laid-out files the project ships beside their sources, with the font and width their text
# windows give them: each must be what `folvane layout` makes of its source today.
SHIPPED_LAYOUTS = [
    ("samples/tour/READING.TXT", "Arial", "11", "530"),
    ("tests/publications/render-text-window/DRAW.TXT", "Arial", "10", "366"),
    ("tests/publications/interact-text-window-links/LINKS.TXT", "Arial", "10", "260"),
]


def shipped_layouts_are_current(folvane, work):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    for name, font, size, width in SHIPPED_LAYOUTS:
        shipped = os.path.join(root, name)
        out = os.path.join(work, "current.lay")
        result = run([folvane, "layout", shipped + ".V", "-o", out, "--font", font, "--size", size,
                      "--width", width], work)
        expect(name, result, 0, "YRange=")
        if digest(out) != digest(shipped):
            fail(name, "differs from the layout of %s.V: lay it out again with --font %s "
                 "--size %s --width %s" % (name, font, size, width))


def main(argv):
    if len(argv) != 4 or argv[3] not in ("startup", "pack", "memory", "layout", "cartoon"):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    folvane, work, group = os.path.abspath(argv[1]), argv[2], argv[3]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    work = os.path.abspath(work)
    {"startup": startup_cases, "pack": pack_cases, "memory": memory_cases,
     "layout": layout_cases, "cartoon": cartoon_cases}[group](folvane, work)
    print("ok: command line, " + group)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
