#!/usr/bin/env python3
"""Start-up of the sample tour, headless: time until the start page is on screen, and peak
memory of the player process. Usage: startup.py FOLVANE [RUNS]"""
import json
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time

player = sys.argv[1]
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
with tempfile.TemporaryDirectory() as work:
    program = os.path.join(work, "tour")
    subprocess.run([player, "pack", os.path.join(root, "samples", "tour"), "-o", program],
                   check=True, capture_output=True)
    trace = os.path.join(work, "trace.jsonl")
    page_ms, wall_ms = [], []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run([program, "--headless", "--trace", trace], check=True,
                       capture_output=True, env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        wall_ms.append((time.perf_counter() - start) * 1000)
        with open(trace) as f:
            events = [json.loads(line) for line in f]
        page_ms.append(next(e["t"] for e in events if e["ev"] == "page"))
    peak_kb = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
print("start-up of samples/tour (headless, median of %d): start page on screen after %.0f ms "
      "(whole run to exit %.0f ms), peak memory %.1f MB" %
      (runs, statistics.median(page_ms), statistics.median(wall_ms), peak_kb / 1024))
