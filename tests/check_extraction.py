#!/usr/bin/env python3
"""What a run extracts stays in the publication's folder and goes with the run: a publication
whose cursor file (AppCursor=) is extracted into ExtractDir= and deleted at exit is ended by
SIGTERM, SIGINT and SIGHUP, by its events file, and by SIGKILL followed by a new start.

Usage: check_extraction.py FOLVANE WORK_DIR

Each case packs the publication into a fresh folder, runs it headless and checks which files and
folders are left in that folder, in the run folders and in a victim folder outside.
"""
import os
import shutil
import signal
import subprocess
import sys
import time

CURSOR = bytes(range(256)) * 3  # the entry's bytes: any file will do, the player only extracts it


def publication(extract_dir):
    return ("Title=Extraction\r\nScreenWidth=320\r\nScreenHeight=240\r\nExtractOp=136\r\n"
            "ExtractDir=%s\r\nAppCursor=HAND.CUR\r\nNewPage=One\r\nPageColor=255\r\n" % extract_dir)


def fail(case, message):
    print("FAIL [%s]: %s" % (case, message))
    sys.exit(1)


def environment(work):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=os.path.join(work, "run"),
               XDG_DATA_HOME=os.path.join(work, "data"))
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    return env


def listing(folder):
    """Every name below folder, '/' after a folder and '@' after a link."""
    names = []
    for root, dirs, files in os.walk(folder):
        for name in dirs + files:
            path = os.path.join(root, name)
            mark = "@" if os.path.islink(path) else "/" if os.path.isdir(path) else ""
            names.append(os.path.relpath(path, folder) + mark)
    return sorted(names)


def pack(folvane, work, case, extract_dir):
    source = os.path.join(work, case + "-source")
    os.makedirs(source)
    with open(os.path.join(source, "RUNTIME.PUB"), "w", newline="") as f:
        f.write(publication(extract_dir))
    with open(os.path.join(source, "HAND.CUR"), "wb") as f:
        f.write(CURSOR)
    folder = os.path.join(work, case)
    os.makedirs(folder)
    program = os.path.join(folder, "pub")
    result = subprocess.run([folvane, "pack", source, "-o", program], capture_output=True,
                            text=True, timeout=60)
    if result.returncode != 0:
        fail(case, "pack failed: " + result.stderr)
    return folder, program


def start(work, program, events):
    events_file = os.path.dirname(program) + ".events"  # beside the folder, not in it
    with open(events_file, "w") as f:
        f.write(events)
    return subprocess.Popen([program, "--headless", "--events", events_file],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                            env=environment(work))


def wait_for(case, what, test, process):
    deadline = time.monotonic() + 60
    while not test():
        if process.poll() is not None:
            fail(case, "the player ended before %s:\n%s" % (what, process.stderr.read()))
        if time.monotonic() > deadline:
            process.kill()
            fail(case, "no %s within 60 s" % what)
        time.sleep(0.05)


def finish(case, process, status):
    try:
        _, err = process.communicate(timeout=60)
    except subprocess.TimeoutExpired:
        process.kill()
        fail(case, "the player did not end")
    if process.returncode != status:
        fail(case, "exit status %d, expected %d\n%s" % (process.returncode, status, err))


def ended_by_signals(folvane, work):
    """The extracted cursor, and every folder made for it, are gone whatever ends the run."""
    for case, how in [("sigterm", signal.SIGTERM), ("sigint", signal.SIGINT),
                      ("sighup", signal.SIGHUP), ("events-file", None)]:
        folder, program = pack(folvane, work, case, "..\\..\\..\\Media\\Cursors")
        before = listing(folder)
        process = start(work, program, "wait 60000\n" if how else "wait 200\n")
        target = os.path.join(folder, "Media", "Cursors", "HAND.CUR")
        if how:
            wait_for(case, "extracted cursor", lambda: os.path.exists(target), process)
            process.send_signal(how)
        finish(case, process, 128 + how if how else 0)
        if listing(folder) != before:
            fail(case, "left behind: %s" % sorted(set(listing(folder)) - set(before)))


def hostile_extract_dir(folvane, work):
    """An ExtractDir naming a place outside is a folder below the program's folder."""
    victim = os.path.join(work, "victim")
    os.makedirs(victim, exist_ok=True)
    for case, extract_dir, lands in [
            ("absolute", os.path.join(victim, "abs"), victim.lstrip("/") + "/abs"),
            ("climbing", "..\\..\\..\\..\\..\\..\\..\\..\\" + victim.replace("/", "\\"),
             victim.lstrip("/"))]:
        folder, program = pack(folvane, work, case, extract_dir)
        process = start(work, program, "wait 60000\n")
        target = os.path.join(folder, lands, "HAND.CUR")
        wait_for(case, "cursor in " + target, lambda: os.path.exists(target), process)
        process.send_signal(signal.SIGTERM)
        finish(case, process, 128 + signal.SIGTERM)
        if listing(victim):
            fail(case, "written outside: %s" % listing(victim))


def planted_link(folvane, work):
    """A link planted at the extraction target is neither written through nor removed."""
    case = "planted-link"
    folder, program = pack(folvane, work, case, "Cursors")
    victim = os.path.join(work, "victim-file")
    with open(victim, "w") as f:
        f.write("the victim's own bytes")
    os.makedirs(os.path.join(folder, "Cursors"))
    os.symlink(victim, os.path.join(folder, "Cursors", "HAND.CUR"))
    before = listing(folder)
    finish(case, start(work, program, "wait 200\n"), 0)
    with open(victim) as f:
        if f.read() != "the victim's own bytes":
            fail(case, "the victim was written through the link")
    if listing(folder) != before:
        fail(case, "the folder changed: %s, was %s" % (listing(folder), before))


def killed_run(folvane, work):
    """What a SIGKILLed run extracted, in the extraction folder or its own, goes at the next
    start."""
    runs = os.path.join(work, "run", "folvane")
    for case, extract_dir, planted in [("sigkill", "Media\\Cursors", False),
                                       ("sigkill-own-folder", "Cursors", True)]:
        folder, program = pack(folvane, work, case, extract_dir)
        if planted:  # something that is not the cursor holds its name
            os.makedirs(os.path.join(folder, "Cursors", "HAND.CUR"))
        before = listing(folder)
        process = start(work, program, "wait 60000\n")
        def own_folders():
            return [os.path.join(runs, name) for name in os.listdir(runs)
                    if name.startswith("run.%d." % process.pid)] if os.path.isdir(runs) else []

        def extracted():
            # Beside the program: once the run has noted the cursor for removal; in its own
            # folder: once the cursor is whole there.
            for own in own_folders():
                if planted and os.path.exists(os.path.join(own, "HAND.CUR")):
                    return os.path.getsize(os.path.join(own, "HAND.CUR")) == len(CURSOR)
                if not planted and os.path.exists(os.path.join(own, ".noted")):
                    with open(os.path.join(own, ".noted"), "rb") as f:
                        return b"HAND.CUR" in f.read()
            return False

        wait_for(case, "extracted cursor", extracted, process)
        process.kill()
        process.communicate()
        left = own_folders()
        if listing(folder) == before and not planted:
            fail(case, "the killed run left nothing to clean up")
        finish(case, start(work, program, "wait 200\n"), 0)
        if any(os.path.exists(path) for path in left):
            fail(case, "the next start left the killed run's folder: %s" % os.listdir(runs))
        if listing(folder) != before:
            fail(case, "left behind: %s" % sorted(set(listing(folder)) - set(before)))


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    folvane, work = argv[1], argv[2]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    ended_by_signals(folvane, work)
    hostile_extract_dir(folvane, work)
    planted_link(folvane, work)
    killed_run(folvane, work)
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
