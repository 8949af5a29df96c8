#!/usr/bin/env python3
# drive: -W -f offline -s 1280x800
"""Several photos chosen in the file dialog by mouse, through the program's
accessibility tree (tests/drive/walk/):

    tests/drive/drive.sh -o SHOTS tests/drive/gallery-several.py

Home, the create panel's Collage, Grid, the chooser's gallery: in the file
dialog the photos' folder is opened, three photos are picked with
Ctrl+click and the dialog's Open is pressed; the three photos reach the
chooser's row of chosen photos.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "walk"))
from walk import run, every_page  # noqa: E402

every = every_page()
HOME = every.HOME
CHOOSER = "ChoosePicNew"
PHOTOS = ["coffee.png", "brick.png", "grass.png"]


def body(w):
    w.wait_screens(HOME)
    every.open_panel(w)
    w.press(w.text("gen_collage"), within=every.PANEL)
    w.press(w.wait(w.text("collage_grid_text"), within=every.PANEL))
    w.wait_screens(HOME + [every.PANEL, CHOOSER])
    w.press(w.text("tooltip_select_photo_source"), within=CHOOSER)
    w.press(w.wait(w.text("button_choose_from_gallery"), roles=("list item",), within=CHOOSER))

    def dialog(nodes):
        return next((n for n in nodes if n.depth == 0 and n.role in ("dialog", "file chooser")), None)
    w.wait_for("the file dialog", dialog)
    # The photos' folder, typed into the name field as a user goes there.
    w.type(os.path.dirname(w.photo(PHOTOS[0])) + "/")
    w.key("Return")
    w.step("dialog-folder")
    # The name field's completion list closes at a click beside it.
    w.press(w.wait("Look in:", roles=("label",)))
    for name in PHOTOS:
        item = w.wait(name, roles=("list item", "table cell", "tree item"))
        w._xdotool("keydown", "ctrl")
        w.press(item)
        w._xdotool("keyup", "ctrl")
    w.step("dialog-three-picked")
    w.press(w.wait("Open", within=None))
    w.wait_for("the file dialog closed", lambda nodes: not dialog(nodes) and (nodes or True))
    w.wait_for("the three photos chosen", lambda nodes: len(w.items(nodes, CHOOSER, -2)) == len(PHOTOS))
    w.step("three-chosen")


if __name__ == "__main__":
    sys.exit(run(body, screens=every.SCREENS | {CHOOSER}))
