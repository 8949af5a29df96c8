#!/usr/bin/env python3
# drive: -W -k -s 1280x800 -f fake+--log-requests,--fail-once,/following/add/=stored,--fail-once,/photos/likes/add/=stored,--fail-once,/photos/likes/remove/=stored
"""A follow and a like from the photo browser whose answers never come,
against the fake storing each and leaving it unanswered (the request log
counts what was sent):

    tests/drive/drive.sh -o SHOTS tests/drive/browser-unanswered.py
    grep -c 'POST /following/add/' SHOTS/drive-logs/fake.log     # 1
    grep -c 'POST /photos/likes/' SHOTS/drive-logs/fake.log      # 1

Signs in as ann and opens the feed's first photo. Follow: after the time-out
the words that no answer came in time and the change may have been made,
and the button reads Following, as the service holds it. Like (or Unlike,
for a photo liked already): the same words, and the button offers the other,
as the service holds it, so the next press does not send the same change
again.
"""

import os
import sys

# The walk leaves no compiled files in the repository.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "walk"))
from walk import run, every_page  # noqa: E402
from feed_browser import open_first_feed_photo, showing  # noqa: E402

every = every_page()

SCREENS = {"HomePage", "MyNetworkPage", "PhotoBrowserPopup", "LoginPage", "ProfilePageNew", "MessagePopup"}


def told_late(w, label):
    text = w.text("error_change_may_have_arrived_late")
    w.wait_for("the words that the change may have been made", lambda nodes: showing(nodes, text), timeout=90)
    w.step(label)
    # Long words stay until closed: the next change's own come in their place.
    w.press(w.text("gen_close"), within="MessagePopup")
    w.wait_for("the words closed", lambda nodes: not showing(nodes, text))


def walk(w):
    every.sign_in(w)
    open_first_feed_photo(w)
    follow = w.wait_for("Follow", lambda nodes: showing(nodes, w.text("social_follow"), "PhotoBrowserPopup",
                                                         role="push button"))
    w.step("browser-before-follow")
    w.press(follow)
    told_late(w, "follow-may-have-been-made")
    w.wait_for("the button reading Following",
               lambda nodes: showing(nodes, w.text("social_following"), "PhotoBrowserPopup", role="push button"))
    w.step("follow-as-the-service-holds")
    names = (w.text("gen_like"), w.text("gen_unlike"))
    like = w.wait_for("Like or Unlike", lambda nodes: showing(nodes, names[0], "PhotoBrowserPopup", role="push button")
                      or showing(nodes, names[1], "PhotoBrowserPopup", role="push button"))
    other = names[1] if like.name == names[0] else names[0]
    w.step("browser-before-like")
    w.press(like)
    told_late(w, "like-may-have-been-made")
    w.wait_for(f"the button offering {other}",
               lambda nodes: showing(nodes, other, "PhotoBrowserPopup", role="push button"))
    # The photo read back after the like keeps its owner followed.
    w.wait_for("the follow button still reading Following",
               lambda nodes: showing(nodes, w.text("social_following"), "PhotoBrowserPopup", role="push button"))
    w.step("like-as-the-service-holds")


if __name__ == "__main__":
    sys.exit(run(walk, screens=SCREENS))
