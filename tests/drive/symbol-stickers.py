#!/usr/bin/env python3
# drive: -W -f offline -s 1280x800 -x tests/drive/with-symbol-stickers.sh
"""Stickers drawn with SVG symbols, through the program's accessibility tree
(tests/drive/walk/), on the packaged files tests/drive/with-symbol-stickers.sh
prepares:

    tests/drive/drive.sh -o SHOTS tests/drive/symbol-stickers.py

The editor on a test photo (handed over as a file manager hands it),
Stickers, Hearts, "Heart balloon" (two uses of one symbol): the add page
shows both hearts. Closed without keeping it, Stickers, Hearts, "Heart
outline" (a use of a symbol the file does not hold): the chooser says the
sticker could not be drawn and places nothing. It fails on a crash, a Qt
warning, or a page or message that does not come as a user expects.
"""

import os
import subprocess
import sys
import time

# The walk leaves no compiled files in the repository.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "walk"))
from walk import run, every_page  # noqa: E402

every = every_page()
CHOOSER = "EditionDetailsChooser"


def hand_over(w, path):
    exe = os.readlink(f"/proc/{w.pid}/exe")
    with open(f"/proc/{w.pid}/environ", "rb") as environ:
        env = {k.decode(): v.decode() for k, v in
               (e.split(b"=", 1) for e in environ.read().split(b"\0") if b"=" in e)}
    subprocess.run([exe, path], env=env, check=True, timeout=30,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def pick(w, name):
    w.press(w.text("gen_stickers"), within="Editor")
    w.wait_screens([CHOOSER])
    w.press(w.wait("Hearts", roles=("list item",), within=CHOOSER))
    w.press(w.wait(name, roles=("list item",), within=CHOOSER))


def body(w):
    w.wait_screens(every.HOME)
    hand_over(w, w.photo("coffee.png"))
    w.wait_screens(["Editor"])
    w.step("editor")

    pick(w, "Heart balloon")
    w.press(w.wait(w.text("gen_add"), within=CHOOSER, prefix=True))
    w.wait_screens(["AddPage"])
    time.sleep(1.5)  # the sticker pops in
    w.step("symbol-sticker-drawn")
    w.press(w.text("gen_close"), within="AddPage")
    w.wait_screens(["AddPage", "ConfirmActionPopup"])
    w.press(w.text("gen_discard"), within="ConfirmActionPopup")
    w.wait_screens(["Editor"])

    # Refused as it is picked: it is never offered for adding.
    pick(w, "Heart outline")
    w.wait(w.text("sticker_could_not_be_drawn"), roles=("label",))
    w.step("undrawable-sticker-refused")
    w.wait_absent(w.text("sticker_could_not_be_drawn"), roles=("label",))
    w.wait_screens([CHOOSER])
    w.step("chooser-after-refusal")


if __name__ == "__main__":
    sys.exit(run(body, screens=every.SCREENS | {CHOOSER, "AddPage", "Editor", "ConfirmActionPopup"}))
