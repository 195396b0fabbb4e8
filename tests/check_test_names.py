#!/usr/bin/env python3
"""Checks that every test is named by what it tests: a parameterised case needs a name
generator (tests/support/case_name.h), not the position gtest numbers it with.

Usage: check_test_names.py CTEST BUILD_DIR
"""

import re
import subprocess
import sys

LISTED = re.compile(r"^\s*Test\s+#\d+: (.*)$")
NUMBERED = re.compile(r"/\d+$")


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    listing = subprocess.run([argv[1], "--test-dir", argv[2], "-N"], check=True,
                             capture_output=True, text=True).stdout
    names = [m.group(1) for m in map(LISTED.match, listing.splitlines()) if m]
    if not names:
        print(f"no tests listed in {argv[2]}", file=sys.stderr)
        return 1
    unnamed = [n for n in names if NUMBERED.search(n) or " " in n or "#" in n]
    for name in unnamed:
        print(f"{name}: a case named by its position or printed value; give its suite a name "
              "generator")
    return 1 if unnamed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
