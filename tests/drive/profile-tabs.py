#!/usr/bin/env python3
# drive: -W -s 1600x1000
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
from walk import Walk, WalkFailure  # noqa: E402

HOME = ["HomePage", "ActionableExplorePage"]
PROFILE = ["HomePage", "ProfilePageNew"]
SCREENS = {"HomePage", "ActionableExplorePage", "LoginPage", "ProfilePageNew", "FollowersFollowingPage"}


def sign_in(w):
    w.wait_screens(HOME)
    w.press(w.text("gen_profile"), roles=("radio button",), within="HomePage")
    w.wait_screens(["HomePage", "LoginPage"])
    w.press(w.text("profile_txt_login"), roles=("text",), within="LoginPage")
    w.type("ann")
    w.press(w.text("onboarding_pass"), roles=("password text",), within="LoginPage")
    w.type("s3cret pass")
    w.press(w.text("btn_signin"), within="LoginPage")
    w.wait_screens(PROFILE)


def ending_with(w, key, role, within):
    """The control whose name ends with the key's text after a count ("2
    Followers", "3 Posts")."""
    text = w.text(key).replace("%s", "").strip()
    return w.wait_for(f"{text!r} in {within}", lambda nodes: next(
        (n for n in nodes if n.role == role and n.path and n.path[-1] == within
         and n.name.strip().endswith(text) and n.extents()[2] > 0), None))


def tabs(w, label, within_page):
    """Saved, then Posts again, each with its shot."""
    w.press(ending_with(w, "profile_saved", "radio button", within_page))
    w.wait_for("the Saved tab checked", lambda nodes: checked(ending_with(w, "profile_saved", "radio button",
                                                                          within_page)))
    w.step(f"{label}-saved")
    w.press(ending_with(w, "profile_posts_number", "radio button", within_page))
    w.wait_for("the Posts tab checked", lambda nodes: checked(ending_with(w, "profile_posts_number",
                                                                          "radio button", within_page)))
    w.step(f"{label}-posts")


def checked(node):
    from gi.repository import Atspi
    return node.accessible.get_state_set().contains(Atspi.StateType.CHECKED)


def main():
    w = Walk(screens=SCREENS)
    try:
        sign_in(w)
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
        w.finish_shots()
    except WalkFailure as failure:
        print(f"walk: {failure}", file=sys.stderr)
        return 1
    print(f"walk: {w.steps} steps in {w.elapsed():.0f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
