#!/usr/bin/env python3
# drive: -W -s 1600x1000
"""The effect page and the face tool as a user meets them, through the
program's accessibility tree (tests/drive/walk/):

    tests/drive/drive.sh -o SHOTS tests/drive/effect-tool-pages.py

Home, the create panel's Edit, the gallery and the file dialog with the
astronaut's photo, the editor. Then its Effects button: an effect chosen from
the menu, the entry tapped again to open its settings, their first slider
dragged, and Done, back in the editor with the effect in the picture. Then its Face
button: Face Fix chosen, which turns draw mode on, strokes painted across
the face, Done (which applies the painting and leaves draw mode) and Done
again, back in the editor. It fails on a crash, a Qt warning, or a page that
does not come or go as a user expects.
"""

import os
import sys

# The walk leaves no compiled files in the repository.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "walk"))
from walk import run, every_page  # noqa: E402

every = every_page()

SCREENS = {"HomePage", "ActionableExplorePage", every.PANEL, "ChoosePicNew", "Editor", "Effect", "FaceTool"}
# The effect chosen on the effect page, by its menu title.
EFFECT = os.environ.get("WALK_EFFECT", "Drama")


def picture(w, page):
    """The preview's picture: the smallest unnamed area of the page between
    its top bar and its menu that is larger than the preview's least size."""
    def found(nodes):
        areas = [n for n in nodes if n.role == "filler" and not n.name and page in n.path]
        boxes = []
        for node in areas:
            x, y, width, height = node.extents()
            if width >= 200 and height >= 150 and y < 200:
                boxes.append((width * height, node))
        boxes = [b for b in boxes if b[1].extents()[3] < 700]
        return min(boxes, key=lambda b: b[0])[1] if boxes else None
    return w.wait_for(f"the picture of {page}", found)


def slider_in(w, page):
    def showing(nodes):
        for node in nodes:
            if node.role == "slider" and page in node.path:
                _, y, width, height = node.extents()
                if width > 0 and height > 0 and 0 <= y < 1000:
                    return node
        return None
    return w.wait_for(f"a slider of {page}", showing)


def done_to_editor(w, page, label):
    """Done hands the result over: the editor shows, and has taken it once
    its Undo takes input."""
    w.press(w.text("gen_done"), within=page)
    w.wait_screens(["Editor"])
    w.wait(w.text("gen_undo"), within="Editor")
    w.step(label)


def effect_page(w):
    w.press(w.text("effects"), within="Editor")
    w.wait_screen("Effect")
    entry = w.wait(EFFECT, roles=("list item",), within="Effect")
    w.step("effect-page")
    w.press(entry)
    # The choice has run once Apply takes input.
    w.wait(w.text("gen_apply"), within="Effect")
    w.step("effect-chosen")
    # The chosen entry tapped again opens its settings.
    w.press(w.wait(EFFECT, roles=("list item",), within="Effect"))
    slider = slider_in(w, "Effect")
    # Its handle from the start (where the effects' fade stands) to past the
    # middle.
    w.drag(slider, (0.005, 0.5), (0.6, 0.5), steps=12)
    w.wait(w.text("gen_apply"), within="Effect")
    w.step("effect-slider-moved")
    done_to_editor(w, "Effect", "effect-done")


def face_tool(w):
    w.press(w.text("tool_face"), within="Editor")
    w.wait_screen("FaceTool")
    entry = w.wait("Face Fix", roles=("list item",), within="FaceTool")
    w.step("face-tool")
    w.press(entry)
    w.wait(w.text("gen_undo"), within="FaceTool")
    w.step("face-fix-chosen")
    area = picture(w, "FaceTool")
    # The astronaut's face lies in the picture's upper middle.
    for height in (0.16, 0.2, 0.24, 0.28, 0.32):
        w.drag(area, (0.38, height), (0.62, height), steps=12)
    w.wait(w.text("gen_apply"), within="FaceTool")
    w.step("face-fix-painted")
    # Done while painting applies the painting and leaves draw mode.
    w.press(w.text("gen_done"), within="FaceTool")
    w.wait_absent(w.text("gen_undo"), within="FaceTool")
    w.step("face-fix-applied")
    done_to_editor(w, "FaceTool", "face-done")


def walk_pages(w):
    every.open_editor(w, "astronaut.jpg")
    effect_page(w)
    face_tool(w)


if __name__ == "__main__":
    sys.exit(run(walk_pages, screens=SCREENS))
