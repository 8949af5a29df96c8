#!/usr/bin/env python3
# drive: -W -s 1600x1000
"""The desktop's keys, pressed on the real program through the window system
(xdotool), each checked by what it did (tests/drive/walk/):

    tests/drive/drive.sh -o SHOTS tests/drive/desktop-keys.py

Ctrl+Q asks the exit question, whose Cancel keeps the program; on the
drawing page, Delete removes the selected layer, as its Remove does, until
one is left (Remove is off then, and so is the key). Ends on a crash, a Qt
warning, or a key that did nothing. F11 is pressed too, but the virtual
screen has no window manager to make a window full screen: the window's own
test (shell/tests/app/MainWindowKeysTest.cpp) sees what F11 does.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "walk"))
from walk import Walk, WalkFailure  # noqa: E402

HOME = ["HomePage", "ActionableExplorePage"]
PANEL = "HomeChooserPanel"


def quit_question(w):
    w.key("ctrl+q")
    w.wait_screen("ExitAppPopup")
    w.step("quit-question")
    w.press(w.text("gen_cancel"), within="ExitAppPopup")
    w.wait_gone("ExitAppPopup")
    w.step("quit-question-cancelled")


def layers(w):
    return w.items(w._read(), "DrawPage")


def delete_layers(w):
    w.press(w.text("gen_create"), within="HomePage")
    w.wait_screens(HOME + [PANEL])
    w.press(w.text("gen_draw"), within=PANEL)
    w.wait_screen("DrawOpenPopup")
    w.press(w.text("gen_blank_canvas"), roles=("list item",), within="DrawOpenPopup")
    w.wait_screen("SizeControl")
    w.press(w.text("gen_ok"), within="SizeControl")
    w.wait_screens(["DrawPage"])
    first = w.wait_for("the drawing page's layers", lambda nodes: len(w.items(nodes, "DrawPage")) or None)
    w.press(w.text("btn_add_people"), within="DrawPage")
    w.wait_for(f"{first + 1} layers after Add", lambda nodes: len(w.items(nodes, "DrawPage")) == first + 1)
    w.step("draw-layer-added")
    count = first + 1
    while count > 1:
        w.key("Delete")
        w.wait_for(f"{count - 1} layers after Delete", lambda nodes: len(w.items(nodes, "DrawPage")) == count - 1)
        count -= 1
        w.step(f"draw-delete-to-{count}")
    # The last layer stays: the key rests with its button.
    w.key("Delete")
    if len(layers(w)) != 1:
        raise WalkFailure("Delete removed the last layer")
    w.step("draw-last-layer-kept")


def main():
    w = Walk(screens={"HomePage", "ActionableExplorePage", "ExitAppPopup", PANEL, "DrawOpenPopup", "SizeControl",
                      "DrawPage"})
    try:
        w.wait_screens(HOME)
        # Pressed and pressed again: the program takes it and goes on.
        w.key("F11")
        w.key("F11")
        quit_question(w)
        delete_layers(w)
    except WalkFailure as failure:
        print(f"walk: {failure}", file=sys.stderr)
        return 1
    print(f"walk: {w.steps} steps in {w.elapsed():.0f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
