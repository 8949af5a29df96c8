#!/usr/bin/env python3
# drive: -W -k -s 1280x800 -f fake+--log-requests,--fail-once,/photos/reports/add/=stored
"""A report whose answer never comes, against the fake that stores the first
report and never answers it (the request log counts what was sent):

    tests/drive/drive.sh -o SHOTS tests/drive/report-unanswered.py

Signs in as ann, opens the feed's first photo, More, Report, a category and
Violence. After the time-out the popup says the report may have been made.
The service keeps no list of reports to look in, so Violence pressed again
asks first: No sends nothing (one report in the log); asked again, Send
sends it once more (two), and the popup closes with its thanks.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "walk"))
from walk import run, every_page  # noqa: E402
from feed_browser import choose_from_more, open_first_feed_photo, requests_logged, showing  # noqa: E402

every = every_page()

SCREENS = {"HomePage", "MyNetworkPage", "PhotoBrowserPopup", "LoginPage", "ProfilePageNew", "ReportImagePopup",
           "ConfirmActionPopup", "MessagePopup"}


def reports():
    return requests_logged("POST /photos/reports/add/")


def walk(w):
    every.sign_in(w)
    open_first_feed_photo(w)
    choose_from_more(w, 2, "ReportImagePopup")
    w.press(w.text("msg_violates_commun_guid"), within="ReportImagePopup")
    w.press(w.text("msg_violence"), within="ReportImagePopup")
    late = w.text("error_change_may_have_arrived_late")
    w.wait_for("the words that the report may have been made", lambda nodes: showing(nodes, late), timeout=90)
    w.step("report-may-have-arrived")
    assert reports() == 1, reports()
    w.press(w.text("gen_close"), within="MessagePopup")
    w.press(w.text("msg_violence"), within="ReportImagePopup")
    w.wait_screen("ConfirmActionPopup")
    w.step("asked-before-another")
    w.press(w.text("gen_cancel"), within="ConfirmActionPopup")
    w.wait_screen("ReportImagePopup")
    assert reports() == 1, reports()
    w.press(w.text("msg_violence"), within="ReportImagePopup")
    w.wait_screen("ConfirmActionPopup")
    w.press(w.text("gen_send"), within="ConfirmActionPopup")
    w.wait_for("the report sent once more", lambda nodes: reports() == 2 and nodes, timeout=30)
    w.step("sent-once-more")


if __name__ == "__main__":
    sys.exit(run(walk, screens=SCREENS))
