#!/usr/bin/env python3
# drive: -W -s 1600x1000
"""The desktop's keys, pressed on the real program through the window system
(xdotool), each checked by what it did (tests/drive/walk/):

    tests/drive/drive.sh -o SHOTS tests/drive/desktop-keys.py

F11 makes the window fill the screen and F11 again gives it back its size
of before (under a window manager, openbox, which the scenario starts: a
bare X server makes no window full screen; Qt's own full-screen key is
unbound there, so F11 is the program's own binding); Ctrl+Q asks the exit
question, whose Cancel keeps the program; on the drawing page, Delete
removes the selected layer, as its Remove does, until one is left (Remove is
off then, and so is the key). Ends on a crash, a Qt warning, or a key that
did nothing.
"""

import os
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "walk"))
from walk import Walk, WalkFailure  # noqa: E402

HOME = ["HomePage", "ActionableExplorePage"]
PANEL = "HomeChooserPanel"


def window_manager(w):
    """Starts openbox on the drive's screen and waits until it runs."""
    if not shutil.which("openbox"):
        raise WalkFailure("F11 needs a window manager: apt-get install openbox")
    manager = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def running(_nodes):
        found = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True)
        return "window id" in found.stdout
    w.wait_for("the window manager", running)
    # A window manager that comes after the window gives it no focus.
    subprocess.run(["xdotool", "windowactivate", "--sync", os.environ["DRIVE_WINDOW"]], check=True)
    return manager


def screen_size():
    out = subprocess.run(["xdotool", "getdisplaygeometry"], check=True, capture_output=True, text=True).stdout
    width, height = out.split()
    return int(width), int(height)


def window_size(w):
    frame = next(node for node in w._read() if node.depth == 0)
    return tuple(frame.extents()[2:4])


def full_screen(w):
    screen = screen_size()
    before = window_size(w)
    if before == screen:
        raise WalkFailure(f"the window fills the screen ({screen}) before F11")
    w.key("F11")
    w.wait_for(f"the window filling the screen ({screen}) after F11", lambda nodes: window_size(w) == screen)
    w.step("full-screen")
    w.key("F11")
    w.wait_for(f"the window back at {before} after F11 again", lambda nodes: window_size(w) == before)
    w.step("full-screen-left")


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
    manager = None
    try:
        w.wait_screens(HOME)
        manager = window_manager(w)
        full_screen(w)
        quit_question(w)
        delete_layers(w)
    except WalkFailure as failure:
        print(f"walk: {failure}", file=sys.stderr)
        return 1
    finally:
        if manager:
            manager.terminate()
            manager.wait()
    print(f"walk: {w.steps} steps in {w.elapsed():.0f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
