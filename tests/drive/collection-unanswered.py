#!/usr/bin/env python3
# drive: -W -k -s 1280x800 -f fake+--log-requests,--fail-once,/streams/photos/add/=stored
"""A photo added to a collection from the photo browser whose answer never
comes, against the fake storing the add and leaving it unanswered (the
request log counts what was sent):

    tests/drive/drive.sh -o SHOTS tests/drive/collection-unanswered.py
    grep -c 'POST /streams/photos/add/' SHOTS/drive-logs/fake.log     # 1

Signs in as ann, opens the feed's first photo and adds it to her first
collection through More. After the time-out the program reads the photo's
collections, finds the add there and says the change was made; the
collections popup closes, so the add is not offered to be sent again.
"""

import os
import sys

# The walk leaves no compiled files in the repository.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "walk"))
from walk import run, every_page  # noqa: E402
from feed_browser import open_add_to_collection, open_first_feed_photo, showing  # noqa: E402

every = every_page()

SCREENS = {"HomePage", "MyNetworkPage", "PhotoBrowserPopup", "LoginPage", "ProfilePageNew", "ToStasheryControl"}


def walk(w):
    every.sign_in(w)
    open_first_feed_photo(w)
    open_add_to_collection(w)
    collection = w.wait_for("a collection to add to",
                            lambda nodes: next((n for n in nodes if n.role == "list item"
                                                and "ToStasheryControl" in n.path and n.extents()[2] > 0), None))
    w.step("collections-before-add")
    w.press(collection)
    made = w.text("change_made_after_check")
    w.wait_for("the words that the add was made", lambda nodes: showing(nodes, made), timeout=90)
    w.wait_for("the collections popup closed",
               lambda nodes: not any("ToStasheryControl" in n.path and n.extents()[2] > 0 for n in nodes))
    w.step("add-found-on-the-service")


if __name__ == "__main__":
    sys.exit(run(walk, screens=SCREENS))
