#!/usr/bin/env python3
# drive: -W -f offline -s 1280x800 -- @photos/lane-12mp.jpg
"""A photo larger than the editing limit, through the program's accessibility
tree (tests/drive/walk/):

    tests/drive/drive.sh -o SHOTS tests/drive/large-photo-note.py

The program is started with a 12 MP photo (4000 x 3000): the editor opens it
and says, in a message that stays until it is closed, that it is edited and
saved at the smaller size the limit allows, naming both sizes.
"""

import os
import re
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "walk"))
from walk import run, every_page  # noqa: E402

every = every_page()


def body(w):
    w.wait_screens(["Editor"])
    # The sizes are words of their own ("4243 × 2828"): each placeholder
    # stands for any run of text.
    parts = re.split(r"%(?:\d+\$)?[sd]", w.text("picture_reduced_for_editing"))
    said = re.compile(".+".join(re.escape(part) for part in parts))
    note = w.wait_for("the note of the reduced size", lambda nodes: next(
        (n for n in nodes if n.role == "label" and said.fullmatch(n.name)), None))
    width, height = subprocess.run(["identify", "-format", "%w %h", w.photo("lane-12mp.jpg")], check=True,
                                   capture_output=True, text=True).stdout.split()
    if f"{width} \u00d7 {height}" not in note.name:
        raise SystemExit(f"the note does not name the photo's size: {note.name!r}")
    w.step("large-photo-note")


if __name__ == "__main__":
    sys.exit(run(body, screens=every.SCREENS))
