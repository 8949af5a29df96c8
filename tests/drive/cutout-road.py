#!/usr/bin/env python3
# drive: -W -f offline -s 1280x800
"""The cut-out road as a user takes it, through the program's accessibility
tree (tests/drive/walk/):

    tests/drive/drive.sh -o SHOTS tests/drive/cutout-road.py
    CUTOUT_PHOTO=astronaut.jpg tests/drive/drive.sh -o SHOTS tests/drive/cutout-road.py

Home, the create panel's Edit, the gallery and the file dialog with the
coffee photo, the editor; its Cutout button, the help tapped away, two
strokes round the cup and saucer (with CUTOUT_PHOTO=astronaut.jpg: round
the astronaut's head and body, as the page's help says: an outline of what
to keep), Cut out and the cut shown, the mask shown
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


# The astronaut's outline, clockwise from the top of her head, in parts of
# the square photo's side: round the head, down the neck and her right
# shoulder, along the helmet she holds, across the foot of the photo and up
# her left arm and shoulder.
PERSON = [(0.44, 0.02), (0.56, 0.03), (0.61, 0.12), (0.59, 0.26), (0.64, 0.41), (0.71, 0.50), (0.70, 0.64),
          (0.56, 0.72), (0.55, 0.99), (0.05, 0.99), (0.03, 0.62), (0.11, 0.47), (0.25, 0.41), (0.32, 0.30),
          (0.29, 0.14), (0.35, 0.04), (0.44, 0.02)]


def outline(w):
    """Two strokes that nearly meet round the subject, in screen points."""
    x, y, width, height = w.largest_area(PAGE).extents()
    if PHOTO == "astronaut.jpg":
        # The square photo is fitted into the canvas below the page's bar of
        # buttons (the area read holds the bar too), in its middle.
        _, bar_y, _, bar_height = w.wait(w.text("gen_close"), within=PAGE).extents()
        canvas_top, canvas_bottom = bar_y + bar_height + 8, y + height - 10
        side = min(width, canvas_bottom - canvas_top)
        left, top = x + (width - side) // 2, canvas_top + (canvas_bottom - canvas_top - side) // 2
        points = [(left + int(fx * side), top + int(fy * side)) for fx, fy in PERSON]
        half = len(points) // 2
        return points[:half + 1], points[half:]
    # The cup and its saucer sit in the middle of the photo, which the page
    # fits into its canvas: each stroke half an ellipse round them.
    cx, cy, rx, ry = x + width // 2, y + height // 2, int(width * 0.3), int(height * 0.42)
    ellipse = [(cx + int(rx * math.cos(math.pi + a * math.pi / 12)), cy + int(ry * math.sin(math.pi + a * math.pi / 12)))
               for a in range(25)]
    return ellipse[:13], ellipse[12:] + [ellipse[0]]


PHOTO = os.environ.get("CUTOUT_PHOTO", "coffee.png")


def body(w):
    every.open_editor(w, PHOTO)

    w.press(w.text("tool_cutout"), within="Editor")
    w.wait_screen(PAGE)
    # A fresh home shows the tutorial at the first opening; its Got It! closes it.
    w.wait(w.text("cutout_tutorial_outline_to_cut"), roles=("label",), within=PAGE)
    w.step("cutout-help")
    w.press(w.text("got_it"), within=PAGE)
    w.wait_absent(w.text("cutout_tutorial_outline_to_cut"), roles=("label",), within=PAGE)

    first, second = outline(w)
    stroke(first)
    stroke(second)
    w.step("cutout-painted")
    cut = w.wait(w.text("gen_cut_out"), within=PAGE)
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
