#!/usr/bin/env python3
"""Fails where the program's code swallows an exception unseen: a catch
block with nothing in it, not even a comment that says why nothing is
wanted. Each either asks first (a
singleton's IsInitialized, a file's exists) rather than catching, or logs
what it caught under its logging category.

  scripts/check-empty-catches.py ROOT

Reads the .cpp and .h files git lists under ROOT, but for the tests',
benchmarks' and tools' folders (a test may expect a throw and want nothing
of it), and prints FILE:LINE for each; exits 1 when there is any.
"""
import re
import subprocess
import sys

# A catch whose block holds only blanks.
EMPTY = re.compile(r"\bcatch\s*\([^)]*\)\s*\{\s*\}")
# String and character literals, whose text is no code.
LITERAL = re.compile(r'"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'')


def main(argv):
    if len(argv) != 2:
        print("usage: scripts/check-empty-catches.py ROOT", file=sys.stderr)
        return 2
    root = argv[1]
    names = subprocess.run(["git", "-C", root, "ls-files", "--cached", "--others", "--exclude-standard", "-z",
                            "*.cpp", "*.h"], capture_output=True, text=True, check=True).stdout.split("\0")
    found = 0
    for name in sorted(n for n in names if n):
        parts = name.split("/")
        if parts[0] in ("tests", "bench", "scripts", "docs") or "tests" in parts or "tools" in parts:
            continue
        with open(f"{root}/{name}", encoding="utf-8", errors="replace") as f:
            text = LITERAL.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), f.read())
        for match in EMPTY.finditer(text):
            print(f"{name}:{text.count(chr(10), 0, match.start()) + 1}: an empty catch swallows what it caught")
            found += 1
    if found:
        print(f"{found} empty catch block(s): ask first, or log what was caught under the file's category",
              file=sys.stderr)
        return 1
    print("no empty catch block in the program's code")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
