#!/usr/bin/env python3
# drive: -W -s 1600x1000
"""The pages where right-to-left text meets names, tags, numbers and
English words, for shots in the language the environment names (LANGUAGE
and WALK_LANGUAGE, Arabic for its purpose), through the program's
accessibility tree (tests/drive/walk/), against the community fake:

    LANGUAGE=ar WALK_LANGUAGE=ar tests/drive/drive.sh -o SHOTS tests/drive/rtl-shots.py

Signs in as ann (her profile: "@ann"), opens the feed (its tag chips),
the first chip's tag page (its title strip, the page title and the window's
back arrow), back by that arrow; the feed's notifications (their sentences
with the names and comments in them); a photo of the feed, its details on the
Comments tab and the Likes tab (the rows' avatars, names, comments and Follow
buttons, and the Like footer), and on the home page the question
on leaving the program; then the editor's crop page (its ratios and the
rotation ruler's numbers). It fails on a crash, a Qt warning, or a page that
does not come or go as a user expects.
"""

import os
import sys

# The walk leaves no compiled files in the repository.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "walk"))
from walk import Walk, run, every_page  # noqa: E402

every = every_page()

HOME = ["HomePage", "ActionableExplorePage"]
FEED = ["HomePage", "MyNetworkPage"]
ISOLATES = "\u2066\u2067\u2068\u2069"


def bare(name):
    return "".join(c for c in name or "" if c not in ISOLATES)


def body(w):
    def notification_rows():
        w.wait_for("a notification row", lambda nodes: w.items(nodes, "NotificationsPage"))
        w.step("notification-rows")

    w.wait_screens(HOME)
    w.step("explore")
    every.sign_in(w)
    w.press(w.text("social_my_network"), roles=("radio button",), within="HomePage")
    w.wait_screens(FEED)
    chip = w.wait_for("a tag chip of the feed",
                      lambda nodes: next((n for n in nodes if n.role == "push button" and "MyNetworkPage" in n.path
                                          and bare(n.name).startswith("#")), None))
    w.step("feed-chips")
    w.press(chip)
    w.wait_screen("HashtagPage")
    w.step("tag-page")
    w.press(w.back_arrow())
    w.wait_screens(FEED)
    w.step("tag-page-left")
    w.visit("NotificationsPage", lambda: w.press(w.text("gen_notification"), within="MyNetworkPage"), "Escape",
            inside=notification_rows)
    # The feed's second photo: liked by a few (the first by nobody).
    photo = w.wait_for("a liked photo of the feed",
                       lambda nodes: (w.items(nodes, "MyNetworkPage", choosable=True)[1:] or [None])[0])
    w.press(photo, fy=0.3)
    w.wait_screen("PhotoBrowserPopup")
    w.step("photo-browser")
    w.press(w.text("gen_comments"), within="PhotoBrowserPopup", prefix=True)
    w.wait_screen("PhotoDetailsPopup")
    w.wait_for("a comment row", lambda nodes: w.items(nodes, "PhotoDetailsPopup"))
    w.step("photo-comments")
    w.press(w.text("gen_likes"), roles=("radio button",), within="PhotoDetailsPopup", prefix=True)
    w.step("photo-likes")
    w.key("Escape")
    w.wait_gone("PhotoDetailsPopup")
    w.key("Escape")
    w.wait_gone("PhotoBrowserPopup")
    w.press(w.text("gen_explore"), roles=("radio button",), within="HomePage")
    w.wait_screens(HOME)
    w.key("Escape")
    w.wait_screen("ExitAppPopup")
    w.step("exit-question")
    w.key("Escape")
    w.wait_gone("ExitAppPopup")
    w.step("exit-question-left")
    # The crop page: its ratio row and the rotation ruler's numbers.
    every.open_editor(w, "coffee.png")
    w.press(w.text("tools"), within="Editor")
    w.press(w.text("gen_crop"), within="Editor")
    w.wait_screen("CropPage")
    w.step("crop")


sys.exit(run(body, language=os.environ.get("WALK_LANGUAGE", "ar"),
             screens={"HomePage", "ActionableExplorePage", "MyNetworkPage", "HashtagPage", "PhotoBrowserPopup",
                      "PhotoDetailsPopup", "NotificationsPage", "ExitAppPopup", "LoginPage", "ProfilePageNew", every.PANEL,
                      "ChoosePicNew", "Editor", "CropPage"}))
