"""Steps of the scenarios that act on a photo of the feed in the photo
browser: the photo opened, the collections popup reached through More."""

import os


def showing(nodes, text, within=None, role="label"):
    """The first node of role (any with None) named text, inside within
    when given, that takes room on the screen."""
    return next((n for n in nodes if (role is None or n.role == role) and n.name == text
                 and (within is None or within in n.path) and n.extents()[2] > 0), None)


def text_field(w, screen, what):
    """Waits for the first text field of screen that takes room on the
    screen."""
    return w.wait_for(what, lambda nodes: next(
        (n for n in nodes if n.role == "text" and screen in n.path and n.extents()[2] > 0), None))


def open_first_feed_photo(w):
    """From the home page, the network feed's first photo opened in the
    photo browser."""
    w.press(w.text("social_my_network"), roles=("radio button",), within="HomePage")
    w.wait_screens(["HomePage", "MyNetworkPage"])
    photo = w.wait_for("a photo of the feed",
                       lambda nodes: (w.items(nodes, "MyNetworkPage", choosable=True) or [None])[0])
    w.press(photo, fy=0.3)
    w.wait_screen("PhotoBrowserPopup")


def choose_from_more(w, ups, screen):
    """From the photo browser, More and the entry UPS places up from the
    menu's foot (Qt puts no popup menu in the accessibility tree: 1 Copy
    link, 2 Report, 3 Add to Collection), chosen by the keys; SCREEN shows."""
    more = w.wait_for("More", lambda nodes: showing(nodes, w.text("gen_more"), "PhotoBrowserPopup",
                                                     role="push button"))
    w.press(more)
    for _ in range(ups):
        w.key("Up")
    w.key("Return")
    w.wait_screen(screen)


def open_add_to_collection(w):
    """From the photo browser, More and Add to Collection: the collections
    popup shows."""
    choose_from_more(w, 3, "ToStasheryControl")


def requests_logged(marker):
    """How many requests of the drive's fake (its --log-requests) hold MARKER,
    such as "POST /streams/add.json"."""
    with open(os.environ["DRIVE_FAKE_LOG"], encoding="utf-8", errors="replace") as log:
        return sum(1 for line in log if marker in line)
