#!/usr/bin/env python3
"""Builds and runs the hello-world publication exactly as docs/authoring.md prints it.

The guide marks each file of the example with a comment line "<!-- file: NAME -->" right before
its fenced block. RUNTIME.PUB is written as a Linux editor saves it (LF line ends), packed with
`folvane pack`, which must store it with CR LF and warn of nothing else, and run headless with
the guide's events file; the trace must show the button's dialog with its OK button (the
example sets no interface texts), the second page, and the way back to the first.

Usage: check_authoring_guide.py FOLVANE GUIDE WORK_DIR
"""
import json
import os
import re
import shutil
import subprocess
import sys

MARKER = re.compile(r"^<!-- file: (\S+) -->$")
CLOCK = "2026-03-01T15:07:09"

# Trace objects that must appear in this order (every named field equal).
EXPECTED = [
    {"ev": "start", "page": "Start"},
    {"ev": "dialog", "kind": "message", "title": "Greeting", "message": "Hello from page Start!",
     "buttons": ["OK"], "result": 1},
    {"ev": "page", "name": "Second", "number": 2},
    {"ev": "page", "name": "Start", "number": 1},
    {"ev": "exit"},
]


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def example_files(guide_path):
    """The marked blocks of the guide: {name: text}."""
    with open(guide_path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    files = {}
    i = 0
    while i < len(lines):
        m = MARKER.match(lines[i])
        i += 1
        if not m:
            continue
        if i >= len(lines) or not lines[i].startswith("```"):
            fail("the marker for %s is not followed by a fenced block" % m.group(1))
        body = []
        i += 1
        while i < len(lines) and not lines[i].startswith("```"):
            body.append(lines[i])
            i += 1
        if i == len(lines):
            fail("the fenced block of %s has no end" % m.group(1))
        files[m.group(1)] = "\n".join(body) + "\n"
    return files


def main(argv):
    if len(argv) != 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    folvane, guide, work = argv[1:]
    files = example_files(guide)
    for needed in ("RUNTIME.PUB", "events.txt"):
        if needed not in files:
            fail("docs/authoring.md has no block marked <!-- file: %s -->" % needed)

    shutil.rmtree(work, ignore_errors=True)
    pub_dir = os.path.join(work, "hello")
    os.makedirs(pub_dir)
    # The publication file is Windows-1252 text; pack gives it the CR LF line ends it needs.
    with open(os.path.join(pub_dir, "RUNTIME.PUB"), "wb") as f:
        f.write(files["RUNTIME.PUB"].encode("cp1252"))
    events = os.path.join(work, "events.txt")
    with open(events, "w", encoding="utf-8") as f:
        f.write(files["events.txt"])

    program = os.path.join(work, "hello-world")
    packed = subprocess.run([folvane, "pack", pub_dir, "-o", program], capture_output=True,
                            text=True)
    if packed.returncode != 0:
        fail("folvane pack failed: " + packed.stdout + packed.stderr)
    notes = [line for line in packed.stderr.splitlines() if line.strip()]
    if len(notes) != 1 or "as CR LF" not in notes[0]:
        fail("folvane pack should only say that it stored the LF line ends as CR LF:\n" +
             packed.stderr)
    trace_path = os.path.join(work, "trace.jsonl")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    run = subprocess.run([program, "--headless", "--events", events, "--trace", trace_path,
                          "--clock", CLOCK], capture_output=True, text=True, env=env, timeout=60)
    if run.returncode != 0:
        fail("the example exited with status %d: %s" % (run.returncode, run.stdout + run.stderr))
    with open(trace_path, encoding="utf-8") as f:
        trace = [json.loads(line) for line in f if line.strip()]

    errors = [t for t in trace if t.get("ev") == "dialog" and t.get("kind") == "error"]
    if errors:
        fail("the example shows an error: " + json.dumps(errors[0]))
    pos = 0
    for want in EXPECTED:
        while pos < len(trace) and not all(trace[pos].get(k) == v for k, v in want.items()):
            pos += 1
        if pos == len(trace):
            fail("trace lacks (in order): " + json.dumps(want) + "\ntrace:\n" +
                 "\n".join(json.dumps(t) for t in trace))
        pos += 1
    print("the guide's hello-world publication runs as the guide says")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
