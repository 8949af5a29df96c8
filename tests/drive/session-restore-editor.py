#!/usr/bin/env python3
# drive: -W -f offline -s 1280x800
"""The editor's session across a restart, through the program's
accessibility tree (tests/drive/walk/):

    tests/drive/drive.sh -o SHOTS tests/drive/session-restore-editor.py

A copy of a test photo in a folder of the walk's own, handed to the program
as a file manager hands it (a second copy of the program), opens in the
editor;
Stickers, ten stickers of the first category, Add: the add page with them.
The program is ended as the system ends it (SIGTERM) and started again on the
same home: the add page comes back with the ten stickers where they lay, and
its Done hands them to the editor. Ended and started again once more, the
photo moved away meanwhile: Undo on the restored editor says the photo cannot
be found and asks the discard question; No, and Escape over the question,
each leave the editor as it was and usable, and the window's back arrow asks
again. It fails on a crash, a Qt warning, or a page that does not come or go
as a user expects.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

# The walk leaves no compiled files in the repository.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "walk"))
from walk import run, every_page, WalkFailure  # noqa: E402

every = every_page()
HOME = every.HOME
CHOOSER = "EditionDetailsChooser"
STICKERS = 10


def program_environment(pid):
    """The program's executable and the environment it was started with."""
    exe = os.readlink(f"/proc/{pid}/exe")
    with open(f"/proc/{pid}/environ", "rb") as environ:
        env = {k.decode(): v.decode() for k, v in
               (e.split(b"=", 1) for e in environ.read().split(b"\0") if b"=" in e)}
    return exe, env


def add_stickers(w):
    w.press(w.text("gen_stickers"), within="Editor")
    w.wait_screens([CHOOSER])
    w.step("sticker-chooser")
    categories = w.wait_for("the sticker categories", lambda nodes: w.items(nodes, CHOOSER, 0, choosable=True))
    w.press(categories[1] if len(categories) > 1 else categories[0])
    stickers = w.wait_for(f"{STICKERS} stickers",
                          lambda nodes: (lambda found: found if len(found) >= STICKERS else None)(
                              w.items(nodes, CHOOSER, -1, choosable=True)))
    for sticker in stickers[:STICKERS]:
        w.press(sticker)
    w.step("stickers-picked")
    add = w.wait(w.text("gen_add"), within=CHOOSER, prefix=True)
    w.press(add)
    w.wait_screens(["AddPage"])
    time.sleep(2)  # each sticker pops in
    w.step("add-page-stickers")


def body(w):
    folder = tempfile.mkdtemp(prefix="quorbel-restore-")
    try:
        photo = os.path.join(folder, "harbour.jpg")
        shutil.copy(w.photo("rocket.jpg"), photo)
        w.wait_screens(HOME)
        # Handed over as a file manager hands it: the editor edits the
        # user's own file, which the walk moves away later.
        exe, env = program_environment(w.pid)
        subprocess.run([exe, photo], env=env, check=True, timeout=30,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        w.wait_screens(["Editor"])
        w.step("editor")
        add_stickers(w)

        w.restart()
        w.wait_screens(["AddPage"])
        time.sleep(3)  # the stickers are laid again one by one
        w.step("add-page-restored")
        w.press(w.text("gen_done"), within="AddPage")
        w.wait_screens(["Editor"])
        time.sleep(1)
        w.step("editor-with-stickers")

        w.restart()
        w.wait_screens(["Editor"])
        w.step("editor-restored")
        os.rename(photo, photo + ".moved")
        undo = w.text("gen_undo")
        gone = w.text("picture_not_found").replace("%s", os.path.basename(photo))
        for how in ("gen_no", "Escape"):
            w.press(undo, within="Editor")
            w.wait(gone, roles=("label",))
            w.step(f"undo-gone-photo-said-{how}")
            w.wait_screens(["Editor", "ConfirmActionPopup"])
            w.step(f"undo-gone-photo-question-{how}")
            if how == "Escape":
                w.key("Escape")
            else:
                w.press(w.text(how), within="ConfirmActionPopup")
            w.wait_screens(["Editor"])
            time.sleep(1)  # the popup closing makes the editor active again
            w.wait_screens(["Editor"])
            w.step(f"editor-after-{how}")
        w.press(w.back_arrow())
        w.wait_screens(["Editor", "ConfirmActionPopup"])
        w.step("back-arrow-question")
        w.press(w.text("gen_no"), within="ConfirmActionPopup")
        w.wait_screens(["Editor"])
        time.sleep(1)
        w.wait_screens(["Editor"])
        w.step("editor-after-back-no")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    return run(body, screens=every.SCREENS | {CHOOSER, "AddPage", "Editor", "ConfirmActionPopup"})


if __name__ == "__main__":
    sys.exit(main())
