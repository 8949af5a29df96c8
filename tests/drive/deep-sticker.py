#!/usr/bin/env python3
# drive: -W -f offline -s 1280x800 -x tests/drive/with-deep-sticker.sh
"""A sticker too deep to read, through the program's accessibility tree
(tests/drive/walk/), on the packaged files tests/drive/with-deep-sticker.sh
prepares (Hearts' "Heart outline" is 50,000 nested <g> elements):

    tests/drive/drive.sh -o SHOTS tests/drive/deep-sticker.py

The editor on a test photo (handed over as a file manager hands it),
Stickers, Hearts, "Heart outline": the chooser says the sticker is too
complex to read in a message, places nothing
and stays once it is closed; another sticker of the same
package ("Heart balloon") is then added as usual. It fails on a crash, a
Qt warning, or a page or message that does not come as a user expects.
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


def body(w):
    w.wait_screens(every.HOME)
    hand_over(w, w.photo("coffee.png"))
    w.wait_screens(["Editor"])
    w.step("editor")

    w.press(w.text("gen_stickers"), within="Editor")
    w.wait_screens([CHOOSER])
    w.press(w.wait("Hearts", roles=("list item",), within=CHOOSER))
    w.step("hearts")
    w.press(w.wait("Heart outline", roles=("list item",), within=CHOOSER))
    w.wait_screens([CHOOSER, "MessagePopup"])
    w.wait(w.text("msg_sticker_too_complex"), roles=("label",), within="MessagePopup")
    w.step("deep-sticker-refused")
    w.press(w.text("gen_close"), within="MessagePopup")
    w.wait_screens([CHOOSER])
    w.step("chooser-after-refusal")

    # The program still works: another sticker of the package is added.
    w.press(w.wait("Heart balloon", roles=("list item",), within=CHOOSER))
    w.press(w.wait(w.text("gen_add"), within=CHOOSER, prefix=True))
    w.wait_screens(["AddPage"])
    time.sleep(1.5)  # the sticker pops in
    w.step("other-sticker-added")


if __name__ == "__main__":
    sys.exit(run(body, screens=every.SCREENS | {CHOOSER, "AddPage", "Editor", "MessagePopup"}))
