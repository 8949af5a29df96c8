#!/usr/bin/env python3
# drive: -W -s 1600x1000
"""The enhance page's sliders moved from the keyboard, as a user who does not
take the mouse does, through the program's accessibility tree
(tests/drive/walk/):

    tests/drive/drive.sh -o SHOTS tests/drive/enhance-keys.py

Home, the create panel's Edit, the gallery and the file dialog with the
astronaut's photo, the editor, its Tools column and Enhance. The clarity
slider is taken by its handle (which changes nothing), then End moves it to
its far end: the picture must change, as after a drag. Then Done, back in
the editor with the result. It fails on a crash, a Qt warning, a page that
does not come or go as a user expects, or a key that leaves the picture as
it was.
"""

import hashlib
import os
import subprocess
import sys

# The walk leaves no compiled files in the repository.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "walk"))
from walk import WalkFailure, every_page, run  # noqa: E402

every = every_page()

SCREENS = {"HomePage", "ActionableExplorePage", every.PANEL, "ChoosePicNew", "Editor", "EnhanceFilter"}


def shown(node):
    """A digest of what the screen shows inside the node's box."""
    x, y, width, height = node.extents()
    grab = subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}", "+repage",
                           "-depth", "8", "rgb:-"], capture_output=True, check=True)
    return hashlib.sha1(grab.stdout).hexdigest()


def settled(w, node, what):
    """The node's picture once two looks a moment apart agree."""
    last = {"digest": None}

    def same(_nodes):
        digest = shown(node)
        steady = digest == last["digest"]
        last["digest"] = digest
        return digest if steady else None
    return w.wait_for(what, same)


def enhance_by_keys(w):
    w.press(w.text("tools"), within="Editor")
    w.press(w.text("tool_enhance"), within="Editor")
    w.wait_screen("EnhanceFilter")
    slider = w.wait(w.text("effect_param_clarity"), roles=("slider",), within="EnhanceFilter")
    picture = w.largest_area("EnhanceFilter")
    w.wait(w.text("gen_done"), within="EnhanceFilter")
    before = settled(w, picture, "the first enhanced picture")
    w.step("enhance")
    # The handle stands at a tenth of the track: pressing it takes the
    # focus and moves nothing.
    w.press(slider, roles=("slider",), fx=0.1)
    w.key("End")
    w.wait_for("the picture enhanced at full clarity", lambda _nodes: shown(picture) != before or None)
    after = settled(w, picture, "the picture at full clarity")
    if after == before:
        raise WalkFailure("End on the clarity slider left the picture as it was")
    w.step("enhance-clarity-end")
    w.press(w.text("gen_done"), within="EnhanceFilter")
    w.wait_screens(["Editor"])
    w.wait(w.text("gen_undo"), within="Editor")
    w.step("enhance-done")


def walk_pages(w):
    every.open_editor(w, "astronaut.jpg")
    enhance_by_keys(w)


if __name__ == "__main__":
    sys.exit(run(walk_pages, screens=SCREENS))
