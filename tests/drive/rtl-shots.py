#!/usr/bin/env python3
# drive: -W -k -s 1600x1000
"""The pages where right-to-left text meets names, tags, numbers and
English words, for shots in the language the environment names (LANGUAGE
and WALK_LANGUAGE, Arabic for its purpose), through the program's
accessibility tree (tests/drive/walk/), against the community fake:

    LANGUAGE=ar WALK_LANGUAGE=ar tests/drive/drive.sh -o SHOTS tests/drive/rtl-shots.py

Signs in as ann (her profile: "@ann"), her saved tab (the rows of her
collections: title and strip), opens the feed (its tag chips), the first
chip's tag page (its title strip and the page title; scrolled, the popular
photos' owner bars), back by the window's back arrow; the feed scrolled to
its tiles' footers (owner, likes, comments); the feed's notifications (their
sentences with the names and comments in them); a photo of the feed, its
details on the Comments tab and the Likes tab (the rows' avatars, names,
comments and Follow buttons, and the Like footer), explore's search box and
a search (the All tab's cards: title bars, "See All" and strips; the Tags
tab's rows), and on the home page the question on leaving the program; then
the editor's crop page (its ratios and the rotation ruler's numbers). It fails on a crash, a Qt warning, or a page that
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
    saved_tab = w.text_pattern("profile_saved_number")
    saved = w.wait_for("the saved tab",
                       lambda nodes: next((n for n in nodes if n.role == "radio button" and "ProfilePageNew" in n.path
                                           and saved_tab(n.name)), None))
    w.press(saved)
    w.wait_for("a collection row", lambda nodes: w.items(nodes, "ProfilePageNew"))
    w.step("profile-collections")
    w.press(w.text("social_my_network"), roles=("radio button",), within="HomePage")
    w.wait_screens(FEED)
    chip = w.wait_for("a tag chip of the feed",
                      lambda nodes: next((n for n in nodes if n.role == "push button" and "MyNetworkPage" in n.path
                                          and bare(n.name).startswith("#")), None))
    w.step("feed-chips")
    w.press(chip)
    w.wait_screen("HashtagPage")
    w.step("tag-page")
    # Down to the popular photos' owner bars (the page's header folds away).
    # The wheel turns over a photo's or tile's top, which shows where its
    # middle may lie below the window, as a user scrolls a list.
    photo = w.wait_for("a popular photo", lambda nodes: (w.items(nodes, "HashtagPage") or [None])[0])
    w.wheel(photo, "down", 6, fy=0.05)
    w.wait_screen("HashtagPage")
    w.step("tag-page-owners")
    w.press(w.back_arrow())
    w.wait_screens(FEED)
    w.step("tag-page-left")
    # Down to the tiles' footers, and back.
    tile = w.wait_for("a tile of the feed", lambda nodes: (w.items(nodes, "MyNetworkPage", choosable=True) or [None])[0])
    w.wheel(tile, "down", 3, fy=0.05)
    w.wait_screens(FEED)
    w.step("feed-tiles")
    w.wheel(tile, "up", 6, fy=0.05)
    w.wait_screens(FEED)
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
    w.press(w.text("search_hint"), within="ActionableExplorePage")
    w.wait_screen("SearchResultsPage")
    w.type("sea")
    w.key("Return")
    w.wait_for("the search kept", lambda nodes: next((n for n in nodes if n.role == "list item"
                                                      and "SearchResultsPage" in n.path and bare(n.name) == "sea"),
                                                     None))
    w.press(w.text("gen_All"), roles=("radio button",), within="SearchResultsPage")
    w.wait_for("a result card", lambda nodes: w.items(nodes, "SearchResultsPage", which=1))
    w.step("search-cards")
    w.press(w.text("search_by_tag"), roles=("radio button",), within="SearchResultsPage")
    w.wait_for("a found tag", lambda nodes: w.items(nodes, "SearchResultsPage", which=1))
    w.step("search-tags")
    w.key("Escape")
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
                      "PhotoDetailsPopup", "NotificationsPage", "SearchResultsPage", "ExitAppPopup", "LoginPage", "ProfilePageNew", every.PANEL,
                      "ChoosePicNew", "Editor", "CropPage"}))
