#!/usr/bin/env python3
# drive: -W -k -s 1280x800 -f fake+--log-requests,--fail-once,/contests/votes/add/=stored,--fail-after,/contests/votes/add/,/contests/show/=500
"""A contest vote whose answer never comes and whose contest cannot be read
after it, against the fake that counts the first vote without answering and
fails every read of the contests from then on (the request log counts the
votes sent):

    tests/drive/drive.sh -o SHOTS tests/drive/contest-vote-unanswered.py

Signs in as ann, opens the voting contest "Golden hour 1" and votes for its
top entry. After the time-out the program cannot ask the service whether the
vote was counted, and says so. Pressed again, the vote asks the service first
and, while it still cannot be asked, sends nothing: one vote in the log.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "walk"))
from walk import run, every_page  # noqa: E402

every = every_page()

SCREENS = {"HomePage", "ProfilePageNew", "LoginPage", "ContestsPage", "ContestVotePage", "MessagePopup"}


def votes():
    with open(os.environ["DRIVE_FAKE_LOG"], encoding="utf-8", errors="replace") as log:
        return sum(1 for line in log if "POST /contests/votes/add/" in line)


def vote_unanswerable(w, label):
    """Votes for the top entry and waits for the words that the service
    could not be asked whether the vote counted; one vote sent all along."""
    w.press(w.text("challenges_vote_for_submission"), within="ContestVotePage")
    w.wait_screen("MessagePopup", timeout=90)
    w.wait(w.text("change_check_failed"), roles=("label",), within="MessagePopup")
    w.step(label)
    assert votes() == 1, votes()
    w.press(w.text("gen_close"), within="MessagePopup")
    w.wait_screen("ContestVotePage")


def walk(w):
    every.sign_in(w)
    w.press(w.text("social_contests"), roles=("radio button",), within="HomePage")
    w.wait_screens(["HomePage", "ContestsPage"])
    every.press_contest(w, "Golden hour 1")
    w.wait_screen("ContestVotePage")
    w.wait(w.text("challenges_vote_for_submission"), within="ContestVotePage")
    w.step("vote-page")
    vote_unanswerable(w, "vote-may-have-counted")
    # Asked again, the service still cannot say: nothing goes out.
    vote_unanswerable(w, "asked-again-nothing-sent")
    w.wait(w.text("challenges_vote_for_submission"), within="ContestVotePage")
    w.step("vote-offered-again")


if __name__ == "__main__":
    sys.exit(run(walk, screens=SCREENS))
