#!/usr/bin/env python3
"""How exactly a WAIT ends: a publication plays a one-second sound with WAIT several times, and
the trace gives, for each play, the time from the sound's end (its "end" event, written when the
last sample has been played) to the next script line (a variable set right after). Muted, so the
sound still takes its real time. Usage: media_wait.py FOLVANE [PLAYS]"""
import json
import os
import statistics
import subprocess
import sys
import tempfile

player = sys.argv[1]
plays = int(sys.argv[2]) if len(sys.argv) > 2 else 8
root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
make_media = os.path.join(root, "tests", "support", "make_test_media.py")
with tempfile.TemporaryDirectory() as work:
    pub = os.path.join(work, "pub")
    os.makedirs(pub)
    subprocess.run([sys.executable, make_media, "wav", os.path.join(pub, "second.wav"), "--ms",
                    "1000"], check=True)
    script = "|".join('PlaySoundFile "second.wav" "WAIT"|SetVar "after%d" "1"' % i
                      for i in range(plays))
    with open(os.path.join(pub, "RUNTIME.PUB"), "wb") as f:
        f.write(("Title=Wait\r\nScreenWidth=320\r\nScreenHeight=240\r\nMasterPage\r\n"
                 "NewPage=Wait\r\nPageAction=%s\r\n" % script).encode("cp1252"))
    program = os.path.join(work, "wait")
    subprocess.run([player, "pack", pub, "-o", program], check=True, capture_output=True)
    trace = os.path.join(work, "trace.jsonl")
    subprocess.run([program, "--headless", "--mute", "--trace", trace], check=True,
                   capture_output=True, env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    with open(trace) as f:
        events = [json.loads(line) for line in f]
gaps, held = [], []
start = end = None
for e in events:
    if e["ev"] == "media" and e.get("action") == "play":
        start = e["t"]
    elif e["ev"] == "media" and e.get("action") == "end":
        end = e["t"]
    elif e["ev"] == "var" and e["name"].startswith("AFTER") and start is not None:
        if end is not None:
            gaps.append(e["t"] - end)
        held.append(e["t"] - start)
        start = end = None
if not gaps:
    sys.exit("media_wait: the trace has no WAIT that ended")
print("WAIT accuracy (%d plays of a 1000 ms sound, muted): the next line %.0f ms after the "
      "sound's end (median; worst %d ms; aim < 10 ms); the script held %.0f ms (median) for "
      "1000 ms of sound" % (len(gaps), statistics.median(gaps), max(gaps),
                            statistics.median(held)))
