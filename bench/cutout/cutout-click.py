#!/usr/bin/env python3
# drive: -f offline -M -s 1600x1000 -- @photos/lane-12mp.jpg
""""Cut out" timed as the user sees it, one run: the program opened on a
12 MP photo goes to the editor; the walk (tests/drive/walk/) opens the editor
strip's cut-out tool, taps its help away, paints one closed stroke over the
middle of the photo at a hand's pace, waits until "Cut out" takes input, and
hands its place on screen and the canvas's box to cutout_click_watch
(CUTOUT_CLICK_WATCH), which presses and releases it and watches the canvas's
pixels from the press until the result stands still. The press comes
CUTOUT_CLICK_DELAY_MS after the stroke's release (1000 unless told: the
page's early refinement of the stroke long done; 0 presses as soon as the
button takes input, as a quick user does). Prints the watcher's JSON line
after "cut-out click: " once the page shows its result, with "delay": the ms
from the stroke's release to the press.

    tests/drive/drive.sh bench/cutout/cutout-click.py    (scripts/bench-cutout-click.sh runs it)
"""

import json
import math
import os
import subprocess
import sys
import time

# The walk leaves no compiled files in the repository.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.environ["DRIVE_PROJECT"], "tests", "drive", "walk"))
from walk import run, WalkFailure  # noqa: E402
import gi  # noqa: E402

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

PAGE = "CutOutPage"


def enabled(node):
    states = node.accessible.get_state_set()
    return states.contains(Atspi.StateType.ENABLED) and states.contains(Atspi.StateType.SENSITIVE)


def body(w):
    watch = os.environ["CUTOUT_CLICK_WATCH"]
    w.wait_screen("Editor")
    # The 12 MP photo is more than the editor takes; the note that says so
    # covers the tools until it is closed.
    w.wait(w.text("picture_reduced_for_editing").split("%")[0], roles=("label",), within="MessagePopup",
           prefix=True)
    w.press(w.text("gen_close"), within="MessagePopup")
    w.wait_screens(["Editor"])
    cutout = w.wait(w.text("tool_cutout"), within="Editor")
    w.step("editor")
    w.press(cutout)
    w.wait_screen(PAGE)
    # A fresh home shows the help at the first opening; its button closes it.
    w.wait(w.text("cutout_tutorial_outline_to_cut"), roles=("label",), within=PAGE)
    w.press(w.text("got_it"), within=PAGE)
    w.wait_absent(w.text("cutout_tutorial_outline_to_cut"), roles=("label",), within=PAGE)
    w.step("cutout-page")

    delay = float(os.environ.get("CUTOUT_CLICK_DELAY_MS", "1000")) / 1000
    x, y, width, height = w.largest_area(PAGE).extents()
    # Found before the stroke, so that a quick click reads no tree after it.
    cut = w.find(w.text("gen_cut_out"), within=PAGE)
    if cut is None:
        raise WalkFailure("no Cut out button on the page")
    bx, by, bw, bh = cut.extents()
    # One stroke round the middle of the photo, ending near its start, at a
    # hand's pace (moves sent faster are merged by the window system's queue).
    cx, cy, rx, ry = x + width // 2, y + height // 2, width // 5, height // 5
    points = [(cx + int(rx * math.cos(a / 24 * 2 * math.pi)), cy + int(ry * math.sin(a / 24 * 2 * math.pi)))
              for a in range(24)]
    args = ["mousemove", str(points[0][0]), str(points[0][1]), "mousedown", "1"]
    for px, py in points[1:]:
        args += ["sleep", "0.05", "mousemove", str(px), str(py)]
    subprocess.run(["xdotool"] + args + ["mouseup", "1"], check=True)
    released = time.monotonic()

    # The button's own state only: reading the whole tree would take longer
    # than the quickest click.
    while not enabled(cut):
        if time.monotonic() - released > 10:
            raise WalkFailure("Cut out took no input 10 s after the stroke")
        time.sleep(0.002)
    if delay >= 1:
        w.step("painted")
    # The watcher presses at the delay after the release itself, after its
    # own start and its first read of the canvas.
    done = subprocess.run([watch, "--since", f"{released:.6f}", "--after", str(delay * 1000), str(bx + bw // 2),
                           str(by + bh // 2), str(x), str(y), str(width), str(height)], capture_output=True, text=True)
    if done.returncode != 0:
        raise WalkFailure(f"cutout_click_watch: {done.stderr.strip()}")
    w.wait(w.text("cutout_show_mask"), within=PAGE)
    w.step("result")
    seen = json.loads(done.stdout)
    seen["delay"] = seen.pop("press")
    print(f"cut-out click: {json.dumps(seen)}", flush=True)


sys.exit(run(body, timeout=60, screens={"Editor", PAGE}))
