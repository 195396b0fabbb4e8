#!/usr/bin/env python3
"""A launcher for publication tests: writes the arguments it gets (the program and its
parameters) as one JSON array a line to $FOLVANE_LAUNCH_LOG instead of starting anything."""
import json
import os
import sys

with open(os.environ["FOLVANE_LAUNCH_LOG"], "a", encoding="utf-8") as log:
    log.write(json.dumps(sys.argv[1:]) + "\n")
