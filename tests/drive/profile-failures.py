#!/usr/bin/env python3
# drive: -W -s 1280x800
"""Another user's profile whose record cannot be had, as a user meets it,
through the program's accessibility tree (tests/drive/walk/). The profile is
opened by its link, against the fake failing the user's request once:

    tests/drive/drive.sh -o SHOTS -f fake+--fail-once,/users/show/u-bob.json=500 \\
        tests/drive/profile-failures.py -- 'quorbel://users?id=u-bob'

The page must say what went wrong in the failure mapping's words (PROFILE_SAYS,
a text-table key) with Retry and no Follow button; Retry then brings bob's
profile with its Follow button. With PROFILE_RETRY=0 (the service stays down,
-f offline) Retry shows the failure again. With PROFILE_MISSING=1 (a user the
service does not have, or the link's empty id) the page says the user does
not exist (PROFILE_SAYS a key, or the service's own words in PROFILE_TEXT)
and offers neither Follow nor Retry. The shots are named after PROFILE_CASE.
WALK_LANGUAGE names the language of the texts, as LANGUAGE does the program's.
"""

import os
import sys

# The walk leaves no compiled files in the repository.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "walk"))
from walk import run, WalkFailure  # noqa: E402

PAGE = "ProfilePageNew"
SCREENS = {"HomePage", PAGE}


def label_reading(w, text, timeout=None):
    return w.wait_for(f"{text!r} on the profile", lambda nodes: next(
        (n for n in nodes if n.role == "label" and n.name == text and PAGE in n.path and n.extents()[2] > 0), None),
        timeout)


def no_follow(w, nodes):
    follow = w.text("social_follow")
    return not any(n.name == follow and PAGE in n.path and n.extents()[2] > 0 for n in nodes)


def walk_profile(w):
    case = os.environ.get("PROFILE_CASE", "failure")
    said = os.environ.get("PROFILE_TEXT") or w.text(os.environ["PROFILE_SAYS"])
    w.wait_screen(PAGE)
    # A stalled request says so only at its time-out (30 s).
    label_reading(w, said, timeout=45)
    nodes = w.wait_for("no Follow button", lambda nodes: nodes if no_follow(w, nodes) else None)
    retry = w.find(w.text("gen_retry"), within=PAGE)
    if os.environ.get("PROFILE_MISSING") == "1":
        if retry is not None:
            raise WalkFailure("a user who does not exist is offered Retry")
        w.step(f"{case}-missing")
        return
    if retry is None:
        raise WalkFailure("no Retry beside the failure")
    w.step(f"{case}-failed")
    w.press(retry)
    if os.environ.get("PROFILE_RETRY", "1") == "0":
        label_reading(w, said)
        w.wait(w.text("gen_retry"), within=PAGE)
        w.step(f"{case}-still-failing")
        return
    label_reading(w, "Bob Marsh")
    w.wait_for("the Follow button", lambda nodes: None if no_follow(w, nodes) else nodes)
    w.wait_absent(w.text("gen_retry"), within=PAGE)
    w.step(f"{case}-retried")


if __name__ == "__main__":
    sys.exit(run(walk_profile, screens=SCREENS))
