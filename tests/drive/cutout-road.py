#!/usr/bin/env python3
# drive: -W -f offline -s 1280x800
"""The cut-out road as a user takes it, through the program's accessibility
tree (tests/drive/walk/):

    tests/drive/drive.sh -o SHOTS tests/drive/cutout-road.py

Home, the create panel's Edit, the gallery and the file dialog with the
coffee photo, the editor; its Cutout button, the help tapped away, two
strokes round the cup and saucer, Cut out and the cut shown, the mask shown
and hidden again, Done: the sticker goes to the editor, and its upload to
the own stickers asks a signed-out user to sign in; Escape leaves the
sign-in and the sticker stays in the editor. It fails on a crash, a Qt
warning, or a page that does not come or go as a user expects.
"""

import math
import os
import subprocess
import sys

# The walk leaves no compiled files in the repository.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "walk"))
from walk import run, every_page  # noqa: E402

every = every_page()

PAGE = "CutOutPage"
SCREENS = {"HomePage", "ActionableExplorePage", every.PANEL, "ChoosePicNew", "Editor", PAGE, "LoginPage"}


def stroke(points):
    """A stroke through the screen points at a hand's pace (moves sent faster
    are merged into one by the window system's queue)."""
    args = ["mousemove", str(points[0][0]), str(points[0][1]), "mousedown", "1"]
    for x, y in points[1:]:
        args += ["sleep", "0.05", "mousemove", str(x), str(y)]
    subprocess.run(["xdotool"] + args + ["mouseup", "1"], check=True)


def body(w):
    every.open_editor(w, "coffee.png")

    w.press(w.text("tool_cutout"), within="Editor")
    w.wait_screen(PAGE)
    # A fresh home shows the tutorial at the first opening; its Got It! closes it.
    w.wait(w.text("cutout_tutorial_outline_to_cut"), roles=("label",), within=PAGE)
    w.step("cutout-help")
    w.press(w.text("got_it"), within=PAGE)
    w.wait_absent(w.text("cutout_tutorial_outline_to_cut"), roles=("label",), within=PAGE)

    # The cup and its saucer sit in the middle of the photo, which the page
    # fits into its canvas: two strokes, each half an ellipse round them,
    # that nearly meet.
    x, y, width, height = w.largest_area(PAGE).extents()
    cx, cy, rx, ry = x + width // 2, y + height // 2, int(width * 0.3), int(height * 0.42)
    ellipse = [(cx + int(rx * math.cos(math.pi + a * math.pi / 12)), cy + int(ry * math.sin(math.pi + a * math.pi / 12)))
               for a in range(25)]
    stroke(ellipse[:13])
    stroke(ellipse[12:] + [ellipse[0]])
    cut = w.wait(w.text("gen_cut_out"), within=PAGE)
    w.step("cutout-painted")
    w.press(cut)
    show_mask = w.wait(w.text("cutout_show_mask"), roles=None, within=PAGE)
    w.step("cutout-result")
    w.press(show_mask)
    w.step("cutout-mask")
    w.press(show_mask)

    # Done: the sticker goes to the editor; its upload asks for a sign-in,
    # which Escape leaves, and the editor keeps the sticker.
    w.press(w.text("gen_done"), within=PAGE)
    w.wait_screens(["LoginPage"])  # over the editor, which it covers
    w.step("sign-in")
    w.key("Escape")
    w.wait_screens(["Editor"])
    w.step("editor-sticker")


sys.exit(run(body, screens=SCREENS))
