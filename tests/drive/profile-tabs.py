#!/usr/bin/env python3
# drive: -W -k -s 1600x1000
"""The profile page's tabs and people as a user meets them, through the
program's accessibility tree (tests/drive/walk/), against the community fake:

    tests/drive/drive.sh -o SHOTS tests/drive/profile-tabs.py

Signs in as ann on the profile tab: her own profile on its Posts tab, then
its Saved tab and back to Posts; her followers' list, a follower's own
profile with its Posts and Saved tabs, back by the window's arrow to the list
and to her profile; then the list of those she follows, left by Escape. It
fails on a crash, a Qt warning, or a page that does not come or go as a user
expects.
"""

import os
import sys

# The walk leaves no compiled files in the repository.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "walk"))
from walk import Walk, run, every_page  # noqa: E402
from gi.repository import Atspi  # noqa: E402

every = every_page()

PROFILE = ["HomePage", "ProfilePageNew"]
SCREENS = {"HomePage", "ActionableExplorePage", "LoginPage", "ProfilePageNew", "FollowersFollowingPage"}


def counted(w, nodes, key, role, within):
    """The control whose name ends with the key's text after a count ("2
    Followers", "3 Posts"); None while there is none."""
    text = w.text(key).replace("%s", "").strip()
    return next((n for n in nodes if n.role == role and n.path and n.path[-1] == within
                 and n.name.strip().endswith(text) and n.extents()[2] > 0), None)


def ending_with(w, key, role, within):
    return w.wait_for(f"{w.text(key)!r} in {within}", lambda nodes: counted(w, nodes, key, role, within))


def tabs(w, label, within):
    """The Saved tab, then the Posts tab again, each once it is checked."""
    for key in ("profile_saved", "profile_posts_number"):
        w.press(ending_with(w, key, "radio button", within))
        w.wait_for(f"{w.text(key)!r} checked", lambda nodes: (
            (tab := counted(w, nodes, key, "radio button", within)) is not None
            and tab.accessible.get_state_set().contains(Atspi.StateType.CHECKED)))
        w.step(f"{label}-{'saved' if key == 'profile_saved' else 'posts'}")


def walk_profile(w):
    every.sign_in(w)
    # The own profile's header loads its counts and list.
    ending_with(w, "social_followers", "push button", "ProfilePageNew")
    w.step("own-profile")
    tabs(w, "own", "ProfilePageNew")

    w.press(ending_with(w, "social_followers", "push button", "ProfilePageNew"))
    w.wait_screen("FollowersFollowingPage")
    row = w.wait_for("a follower", lambda nodes: (w.items(nodes, "FollowersFollowingPage") or [None])[0])
    w.step("followers")
    before = w.screens()
    w.press(row)
    w.wait_for("the follower's profile", lambda nodes: "ProfilePageNew" in w.screens(nodes)
               and "FollowersFollowingPage" not in w.screens(nodes))
    ending_with(w, "social_followers", "push button", "ProfilePageNew")
    w.step("other-profile")
    tabs(w, "other", "ProfilePageNew")
    w.leave(Walk.ARROW, "ProfilePageNew", before, label="other-profile")
    w.leave(Walk.ARROW, "FollowersFollowingPage", PROFILE, label="followers")

    w.press(ending_with(w, "social_following", "push button", "ProfilePageNew"))
    w.wait_screen("FollowersFollowingPage")
    w.wait_for("one she follows", lambda nodes: (w.items(nodes, "FollowersFollowingPage") or [None])[0])
    w.step("following")
    w.leave(Walk.ESCAPE, "FollowersFollowingPage", PROFILE, label="following")


if __name__ == "__main__":
    sys.exit(run(walk_profile, screens=SCREENS))
