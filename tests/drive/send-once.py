#!/usr/bin/env python3
# drive: -W -k -s 1280x800
"""A follow and a comment whose connection drops after they went out, as a
user meets them, through the program's accessibility tree (tests/drive/walk/),
against the fake dropping both (the request log counts what was sent):

    tests/drive/drive.sh -o SHOTS \\
        -f fake+--log-requests,--fail,/following/add/=drop,--fail,/photos/comments/add/=drop \\
        tests/drive/send-once.py
    grep -c 'POST /following/add/' SHOTS/drive-logs/fake.log    # 1
    grep -c 'POST /photos/comments/add/' SHOTS/drive-logs/fake.log    # 1

Signs in as ann and opens a follower's profile from her followers; its Follow
says the follow may have been made, and the button shows what the service
holds. Then the feed's first photo, its comments, a comment sent: the same
words, the list reloaded, the comment still in the box (the last shot). With SEND_ONCE_KIND
=lost (the fake's "lost": the service acts, then the connection drops) the
button reads Following, the list holds the comment, the box is emptied with
the words that it was posted, and Send once more sends nothing (the log
still counts one comment):

    SEND_ONCE_KIND=lost tests/drive/drive.sh -o SHOTS \\
        -f fake+--log-requests,--fail,/following/add/=lost,--fail,/photos/comments/add/=lost \\
        tests/drive/send-once.py

With SEND_ONCE_KIND=stored (the fake's "stored": the service acts, then never
answers) the same after the time-out, in the words that no answer came in
time, the comment's that it was posted:

    SEND_ONCE_KIND=stored tests/drive/drive.sh -o SHOTS \\
        -f fake+--log-requests,--fail,/following/add/=stored,--fail,/photos/comments/add/=stored \\
        tests/drive/send-once.py

With the connection dropped before the service acted, the comment stays in
the box with the words that it is not on the photo.
"""

import os
import sys

# The walk leaves no compiled files in the repository.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "walk"))
from walk import Atspi, run, every_page  # noqa: E402
from feed_browser import open_first_feed_photo, text_field  # noqa: E402

every = every_page()

SCREENS = {"HomePage", "ProfilePageNew", "FollowersFollowingPage", "MyNetworkPage", "PhotoBrowserPopup",
           "PhotoDetailsPopup", "LoginPage"}
COMMENT = "Sent once only"


def showing(nodes, text, within=None, role="label"):
    return next((n for n in nodes if n.role == role and n.name == text and (within is None or within in n.path)
                 and n.extents()[2] > 0), None)


def close_message(w, text):
    """Closes the message that says text: a long one stays until closed."""
    w.press(w.text("gen_close"), within="MessagePopup")
    w.wait_for("the message gone", lambda nodes: not showing(nodes, text) and nodes, timeout=30)


def told_may_have_been_made(w, label, late=False):
    text = w.text("error_change_may_have_arrived_late" if late else "error_change_may_have_arrived")
    w.wait_for("the words of a change that may have been made", lambda nodes: showing(nodes, text),
               timeout=90 if late else None)
    w.step(label)
    close_message(w, text)


def follow(w, lost, late):
    every.press_count(w, "social_followers", "ProfilePageNew")
    w.wait_screen("FollowersFollowingPage")
    row = w.wait_for("a follower", lambda nodes: (w.items(nodes, "FollowersFollowingPage") or [None])[0])
    w.press(row)
    w.wait_for("the follower's profile", lambda nodes: "ProfilePageNew" in w.screens(nodes)
               and "FollowersFollowingPage" not in w.screens(nodes))
    button = w.wait_for("Follow", lambda nodes: showing(nodes, w.text("social_follow"), "ProfilePageNew"))
    w.step("profile-before-follow")
    w.press(button)
    told_may_have_been_made(w, "follow-may-have-been-made", late)
    after = w.text("social_following" if lost else "social_follow")
    w.wait_for(f"the button reading {after!r}", lambda nodes: showing(nodes, after, "ProfilePageNew"))
    w.step("follow-as-the-service-holds")


def comment(w, lost, late):
    open_first_feed_photo(w)
    w.press(w.text("gen_comments"), within="PhotoBrowserPopup", prefix=True)
    w.wait_screen("PhotoDetailsPopup")
    box = text_field(w, "PhotoDetailsPopup", "the comment box")
    w.press(box)
    w.type(COMMENT)
    w.step("comment-typed")
    w.key("Return")
    if not lost:
        # Asked, the service does not hold it: the comment stays, to be sent
        # again.
        absent = w.text("comment_not_posted_after_check")
        w.wait_for("the words that the comment is not on the photo", lambda nodes: showing(nodes, absent))
        w.step("comment-not-on-the-photo")
        w.wait_for("the comment still in the box", lambda nodes: box_text(box) == COMMENT)
        # The shot shows the comment still in the box, to be sent again or not.
        w.step("comment-as-the-service-holds")
        return
    # The service stored it: the reloaded list holds it, the box is emptied
    # and the page says it was posted.
    posted = w.text("comment_posted_late" if late else "comment_posted_after_drop")
    w.wait_for("the words that the comment was posted", lambda nodes: showing(nodes, posted),
               timeout=90 if late else None)
    w.wait_for("the stored comment in the reloaded list",
               lambda nodes: (w.items(nodes, "PhotoDetailsPopup") or [None])[0])
    w.wait_for("the box emptied", lambda nodes: box_text(box) == "")
    w.step("comment-posted")
    close_message(w, posted)
    # Send once more: nothing is in the box, so nothing goes out again.
    w.press(w.text("gen_send"), within="PhotoDetailsPopup")
    empty = w.text("empty_comment")
    w.wait_for("the words that the box is empty", lambda nodes: showing(nodes, empty))
    w.step("comment-not-sent-again")


def box_text(node):
    return Atspi.Text.get_text(node.accessible, 0, -1)


def walk(w):
    kind = os.environ.get("SEND_ONCE_KIND")
    late = kind == "stored"
    lost = kind in ("lost", "stored")
    every.sign_in(w)
    follow(w, lost, late)
    w.go_back(w.ESCAPE)
    w.wait_screen("FollowersFollowingPage")
    w.go_back(w.ESCAPE)
    w.wait_screens(["HomePage", "ProfilePageNew"])
    comment(w, lost, late)


if __name__ == "__main__":
    sys.exit(run(walk, screens=SCREENS))
