#!/usr/bin/env python3
# drive: -W -s 1280x800 -f fake+--fail-once,/contests.json=500
"""What a failure's bar lies over, as a screen reader meets it, through the
program's accessibility tree (tests/drive/walk/), against the community fake
failing the contests' list once:

    tests/drive/drive.sh -o SHOTS tests/drive/failure-covers.py

The Contests tab: its page's network error bar stands in the place of the
contests, drawn over them, so none of what it covers (the Leaderboard button
among it) is offered as showing, by the walk's own check at each step; Retry
brings the contests and the Leaderboard button back. The tree as the walk
read it is kept beside each shot (DRIVE_SHOTS/NNN-LABEL.txt).
"""

import os
import sys

# The walk leaves no compiled files in the repository.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "walk"))
from walk import run, WalkFailure  # noqa: E402

CONTESTS = ["HomePage", "ContestsPage"]
SCREENS = {"HomePage", "ActionableExplorePage", "ContestsPage"}


def step(w, label):
    w.step(label)
    if w.shots:
        with open(os.path.join(w.shots, f"{w.steps:03d}-{label}.txt"), "w") as tree:
            tree.write(w.dump() + "\n")


def walk(w):
    w.wait_screens(["HomePage", "ActionableExplorePage"])
    w.press(w.text("social_contests"), roles=("radio button",), within="HomePage")
    w.wait_screens(CONTESTS)
    retry = w.wait(w.text("gen_retry"), within="ContestsPage")
    if w.find(w.text("challenges_leaderboard"), within="ContestsPage") is not None:
        raise WalkFailure("the Leaderboard button under the bar is offered as showing")
    step(w, "contests-failed")
    w.press(retry)
    w.wait(w.text("challenges_leaderboard"), within="ContestsPage")
    w.wait_absent(w.text("gen_retry"), within="ContestsPage")
    step(w, "contests-retried")


if __name__ == "__main__":
    sys.exit(run(walk, screens=SCREENS))
