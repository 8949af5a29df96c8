#!/usr/bin/env python3
# drive: -W -k -s 1280x800 -f fake+--log-requests,--fail-once,/streams/add.json=stored
"""A new collection made from the photo browser whose answer never comes,
against the fake leaving the first create unanswered (the request log counts
what was sent):

    tests/drive/drive.sh -o SHOTS tests/drive/collection-create-unanswered.py
    tests/drive/drive.sh -o SHOTS -f fake+--log-requests,--fail-once,/streams/add.json=stall \\
        tests/drive/collection-create-unanswered.py

Signs in as ann, opens the feed's first photo, More, Add to Collection,
Create Collection, names it and presses Done. After the time-out the program
reads ann's collections and looks for the name. With "stored" (the fake made
the collection) it says the change was made and the new collection heads the
list: one create in the log. With "stall" (the fake never saw it) it says
the change was not made, the name stays, and a second Done makes it: two in
the log, one collection of that name.
"""

import os
import sys

# The walk leaves no compiled files in the repository.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "walk"))
from walk import run, every_page  # noqa: E402
from feed_browser import open_add_to_collection, open_first_feed_photo, requests_logged, showing, text_field  # noqa: E402

every = every_page()

SCREENS = {"HomePage", "MyNetworkPage", "PhotoBrowserPopup", "LoginPage", "ProfilePageNew", "ToStasheryControl",
           "AddEditStasheryPopup"}
NAME = "Unanswered trips"


def creates():
    return requests_logged("POST /streams/add.json")


def walk(w):
    every.sign_in(w)
    open_first_feed_photo(w)
    open_add_to_collection(w)
    create = w.wait_for("Create Collection", lambda nodes: next(
        (n for n in nodes if n.role == "push button" and "ToStasheryControl" in n.path
         and n.name.endswith(w.text("profile_create_collection_title")) and n.extents()[2] > 0), None))
    w.press(create)
    w.wait_screen("AddEditStasheryPopup")
    name = text_field(w, "AddEditStasheryPopup", "the name field")
    w.press(name)
    w.type(NAME)
    w.step("collection-named")
    done = w.wait_for("Done", lambda nodes: showing(nodes, w.text("gen_done"), "AddEditStasheryPopup",
                                                     role="push button"))
    w.press(done)
    made, not_made = w.text("change_made_after_check"), w.text("change_not_made_after_check")
    said = w.wait_for("the words of what the service holds",
                      lambda nodes: showing(nodes, made) or showing(nodes, not_made), timeout=90)
    w.step("after-the-time-out")
    if said.name == not_made:
        # Not on the service: the popup stays with the name, and Done sends it.
        w.wait_screen("AddEditStasheryPopup")
        assert creates() == 1, f"{creates()} creates before the second Done"
        w.press(w.wait_for("Done", lambda nodes: showing(nodes, w.text("gen_done"), "AddEditStasheryPopup",
                                                          role="push button")))
    w.wait_for("the new collection heading the list", lambda nodes: next(
        (n for n in nodes if n.role == "list item" and "ToStasheryControl" in n.path and n.name.startswith(NAME)
         and n.extents()[2] > 0), None), timeout=60)
    w.step("collection-in-the-list")
    expected = 1 if said.name == made else 2
    assert creates() == expected, f"{creates()} creates in the fake's log, {expected} expected"
    print(f"collection-create-unanswered: {'made' if said.name == made else 'not made'}; "
          f"{creates()} create(s) sent", flush=True)


if __name__ == "__main__":
    sys.exit(run(walk, screens=SCREENS))
