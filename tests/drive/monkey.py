#!/usr/bin/env python3
# drive: -W -f hostile
"""Random input on a fixed seed, against a service that turns hostile:

    MONKEY_SEED=7 MONKEY_SECONDS=180 tests/drive/drive.sh [-L ar] tests/drive/monkey.py

Presses of the controls showing (one picked at random from the
accessibility tree, mostly among those of the page not pressed yet, so that
what lies one press away is reached early), clicks, double clicks, keys, drags, wheel turns and
short texts anywhere on the screen, drawn from MONKEY_SEED (1) for MONKEY_SECONDS (120), while the
drive's hostile proxy (tests/drive/hostile-proxy.py, seeded by HOSTILE_SEED,
which the drive takes from MONKEY_SEED unless it is set) changes its mode
every half minute. After every action the program still runs (a run the
user ended, by its exit question, starts again), printed no Qt warning, and
answers the accessibility bus within 10 s (with MONKEY_PAST_WARNINGS=1 a warning is
printed and the run goes on, for long runs that watch the memory); every 80 actions, and at the end,
Escape and the window's back arrow take it back to the home page (a question
on the way is answered as a user who means to leave answers it). It fails
on a crash, a warning, a window that does not answer, or a page it cannot
leave: one where back requests of every kind in a row leave the very same
screens (a page left for another of the same name, another user's list of
followers, is a way back), and prints its seed, the last actions and the
command that replays them.
"""

import os
import random
import subprocess
import sys
import threading
import time

# The walk leaves no compiled files in the repository.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "walk"))
from walk import Walk, WalkFailure, _clean, every_page  # noqa: E402
from texttable import TextTable  # noqa: E402
from gi.repository import GLib  # noqa: E402

every = every_page()
HOME_PAGE = every.HOME[0]
# The home page's tabs: the home page shows one of them (the profile tab
# signed in or not).
HOME_TABS = {"ActionableExplorePage", "MyNetworkPage", "ContestsPage", "LoginPage", "ProfilePageNew"}
EXIT_QUESTION = "ExitAppPopup"
QUESTION = "ConfirmActionPopup"
PANEL = every.PANEL
KEYS = ["Escape", "Return", "Tab", "space", "alt+Left", "Up", "Down", "Left", "Right", "BackSpace",
        "ctrl+z", "ctrl+a", "Delete", "Home", "End", "Page_Down", "Page_Up", "F11"]
TEXTS = ["a", "sun", "#light", "@bea", "1", "مرحبا", " "]
ANSWER_WITHIN = 10.0
# How long a back request has to change the screens before the next one.
BACK_WITHIN = 4.0
LEAVE_EVERY = 80
# The share of the run at most that presses each control of the first page
# once, before the random input.
FIRST_SHARE = 0.4
# How often a press goes to a control not pressed yet, where the page shows
# one.
FRESH = 0.85
# Back requests in a row that leave the very same screens before the monkey
# says there is no way back: each kind (Escape, the arrow) twice over.
STILL_BACKS = 6
# Back requests on the way home at most.
BACKS = 60
# The roles of what a user presses; half the clicks go to one of these, as
# a user aims, the rest anywhere.
PRESSED = {"push button", "toggle button", "radio button", "check box", "list item", "menu item", "page tab",
           "combo box", "link"}


class Monkey:
    def __init__(self, w, seed, seconds):
        self.w = w
        self.seed = seed
        self.seconds = seconds
        self.random = random.Random(seed)
        self.past_warnings = os.environ.get("MONKEY_PAST_WARNINGS") == "1"
        self.actions = []
        # The controls pressed so far, by the page they lay on, role and name.
        self.pressed = set()
        self.width, self.height = (int(v) for v in subprocess.run(
            ["xdotool", "getdisplaygeometry"], check=True, capture_output=True, text=True).stdout.split())

    # ----- input ----------------------------------------------------------
    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], check=True)

    def somewhere(self):
        return self.random.randrange(self.width), self.random.randrange(self.height)

    def controls(self):
        """The controls showing on screen that a user presses, in the tree's order."""
        found = []
        nodes = self.tree()
        screens = self.w.screens(nodes)
        page = screens[-1] if screens else ""
        for node in nodes:
            if node.role not in PRESSED:
                continue
            try:
                x, y, width, height = node.extents()
            except Exception:  # noqa: BLE001 - gone while being read
                continue
            if width > 0 and height > 0 and 0 <= x < self.width and 0 <= y < self.height:
                found.append((node, x + width // 2, y + height // 2, (page, node.role, node.name)))
        return found

    def act(self):
        kind = self.random.choices(["control", "click", "double", "right", "key", "drag", "wheel", "type"],
                                   weights=[45, 22, 4, 2, 10, 6, 8, 3])[0]
        if kind == "control":
            found = self.controls()
            if found:
                fresh = [control for control in found if control[3] not in self.pressed]
                node, x, y, key = self.random.choice(fresh if fresh and self.random.random() < FRESH else found)
                self.pressed.add(key)
                self.note(f"press {node.role} {node.name!r} at {x} {y}")
                self.xdotool("mousemove", str(x), str(y), "click", "1")
            else:
                kind = "click"
        if kind in ("click", "double", "right"):
            x, y = self.somewhere()
            repeat = ["--repeat", "2", "--delay", "80"] if kind == "double" else []
            self.note(f"{kind} {x} {y}")
            self.xdotool("mousemove", str(x), str(y), "click", *repeat, "3" if kind == "right" else "1")
        elif kind == "key":
            key = self.random.choice(KEYS)
            self.note(f"key {key}")
            self.xdotool("key", "--clearmodifiers", key)
        elif kind == "drag":
            (x1, y1), (x2, y2) = self.somewhere(), self.somewhere()
            self.note(f"drag {x1} {y1} {x2} {y2}")
            self.xdotool("mousemove", str(x1), str(y1), "mousedown", "1")
            for step in range(1, 7):
                self.xdotool("mousemove", str(x1 + (x2 - x1) * step // 6), str(y1 + (y2 - y1) * step // 6))
            self.xdotool("mouseup", "1")
        elif kind == "wheel":
            x, y = self.somewhere()
            turns = self.random.randint(1, 6)
            down = self.random.random() < 0.7
            self.note(f"wheel {'down' if down else 'up'} {turns} at {x} {y}")
            self.xdotool("mousemove", str(x), str(y), "click", "--repeat", str(turns), "--delay", "40",
                         "5" if down else "4")
        else:
            text = self.random.choice(TEXTS)
            self.note(f"type {text!r}")
            self.xdotool("type", "--delay", "20", text)
        # Input lands, and what it starts has a moment to begin.
        time.sleep(self.random.choice([0.05, 0.2, 0.4, 0.8]))

    def note(self, action):
        self.actions.append(f"{self.w.elapsed():7.1f} s  {action}")

    # ----- checks ---------------------------------------------------------
    def answers(self):
        """Whether the program answers one question on the accessibility bus
        within ANSWER_WITHIN seconds (its UI thread is not stuck)."""
        answered = threading.Event()

        def ask():
            try:
                self.w.app.get_child_count()
            except Exception:  # noqa: BLE001 - a gone program is told by the checks after
                pass
            answered.set()
        threading.Thread(target=ask, daemon=True).start()
        return answered.wait(ANSWER_WITHIN)

    def tree(self):
        """The showing elements. A program that has left the accessibility
        bus is on its way out (the exit question's Yes; a sanitized build ends
        slowly): its end is awaited and told by the check, which starts a run
        the user ended again."""
        try:
            return self.w._read()
        except GLib.Error:
            pass
        for _ in range(300):
            if self.w.program_state() is not None:
                break
            time.sleep(0.1)
        else:
            raise WalkFailure("the program left the accessibility bus but did not end")
        self.note("the program left the accessibility bus on its way out")
        self.check()
        return self.w._read()

    def check(self):
        state = self.w.program_state()
        if state is not None:
            if state != 0:
                raise WalkFailure(f"the program ended with status {state}" +
                                  (" (a crash)" if state == 139 or state < 0 else ""))
            # The user's own leaving (the exit question's Yes): a new run.
            self.note("the program was left by its exit question; started again")
            self.w.start()
        fresh = self.w.new_warnings()
        if fresh and self.past_warnings:
            # A long run that watches something else (memory, open files)
            # goes on past them; the drive still counts them at its end.
            self.note("Qt warnings: " + " | ".join(fresh))
            print(f"monkey: at {self.w.elapsed():.0f} s, Qt warnings: " + " | ".join(fresh), flush=True)
        elif fresh:
            raise WalkFailure("Qt warnings: " + " | ".join(fresh))
        if not self.answers():
            raise WalkFailure(f"the window did not answer for {ANSWER_WITHIN:.0f} s")

    def leave_to_home(self):
        """Back to the home page by Escape and the back arrow, as a user finds
        the way out; the exit question it may raise there is declined. A
        back request counts as a way back when the screens are no longer the
        very same (by their places in the tree): a page left for another of
        the same name and subject is left all the same."""
        still = 0
        for attempt in range(BACKS):
            nodes = self.tree()
            screens = self.w.screens(nodes)
            if screens and screens[0] == HOME_PAGE and set(screens[1:]) <= HOME_TABS:
                return
            places = self.places(nodes)
            self.follow_language(nodes)
            if screens and screens[-1] == EXIT_QUESTION:
                self.note("key Escape (declines the exit question)")
                self.w.key("Escape")
            elif screens and screens[-1] == QUESTION and self.accept_question():
                pass
            elif screens and screens[-1] == PANEL:
                # The create panel closes by its own plus button, not by a
                # back key (which asks to leave the program over it). What an
                # earlier press opens late (a photo tile waits out the double
                # tap's time) may have come over it since the tree was read:
                # then the screens are read again.
                create = self.w.find(self.w.text("gen_create"), within=HOME_PAGE)
                if create is not None:
                    self.note("press the create button (closes its panel)")
                    self.w.press(create)
                else:
                    self.note("the create button is out of sight: the screens are read again")
            elif attempt % 3 == 2:
                try:
                    arrow = self.w.find(self.w.text("gen_go_back"))
                except WalkFailure:
                    arrow = None
                if arrow:
                    self.note("back arrow")
                    self.w.press(arrow)
                else:
                    self.note("key Escape")
                    self.w.key("Escape")
            else:
                self.note("key Escape")
                self.w.key("Escape")
            still = 0 if self.settle(places) else still + 1
            self.check()
            if still >= STILL_BACKS:
                break
        screens = self.w.screens(self.tree())
        if screens and screens[0] == HOME_PAGE and set(screens[1:]) <= HOME_TABS:
            return
        raise WalkFailure(f"no way back to the home page from {self.w.describe(self.w.identities())}")

    def follow_language(self, nodes):
        """A press may have chosen another language in the settings, which the
        program speaks at once: the way home names its controls in the
        language the home page's title is now in."""
        home = next((n for n in nodes if n.screen == HOME_PAGE), None)
        if home is None or not home.name or _clean(home.name) == _clean(self.w.text("gen_home")):
            return
        folder = os.path.join(self.w.project, "texts", "strings")
        for name in sorted(os.listdir(folder)):
            if name.endswith(".tsv"):
                table = TextTable(self.w.project, name[:-4])
                if _clean(table["gen_home"]) == _clean(home.name):
                    self.note(f"the program speaks {table.language} now: the way home follows")
                    self.w.texts = table
                    return

    def places(self, nodes):
        """The screens showing, each by its type and its place in the tree."""
        return [(n.screen, n.key()) for n in nodes if n.screen]

    def settle(self, before):
        """Waits for the screens to change after a back request: what it
        closes animates away, and a loaded machine answers late. A request
        that changed nothing (a key the page takes no back from) waits out
        the bound; a program that ended is told by the check after. Answers
        whether they changed."""
        try:
            self.w.wait_for("a change of the screens after a back request",
                            lambda nodes: self.places(nodes) != before, BACK_WITHIN)
            return True
        except (WalkFailure, GLib.Error):
            return False

    def accept_question(self):
        """Answers a question on the way out as a user who means to leave
        does: its button that is not No or Cancel (Discard, Yes)."""
        declining = {self.w.text("gen_no"), self.w.text("gen_cancel")}
        answers = [node for node in self.tree()
                   if node.role == "push button" and QUESTION in node.path and node.name not in declining]
        if not answers:
            return False
        self.note(f"press {answers[0].name!r} (leaves by the question)")
        self.w.press(answers[0])
        return True

    # ----- the run ----------------------------------------------------------
    def first_presses(self, until):
        """Each control of the first page, in an order drawn from the seed,
        pressed once and followed by the way home (until the time given): a
        fault one press from the start is met by every seed, not only by one
        that happens on it. Answers the number of presses."""
        count = 0
        first = {control[3] for control in self.controls()}
        start = self.w.identities(self.tree())
        while time.monotonic() < until:
            showing = [control for control in self.controls() if control[3] in first and control[3] not in self.pressed]
            if not showing and self.w.identities(self.tree()) != start and start:
                # A press chose another tab of the home page: its own tab
                # brings the first page back.
                tab = next((n for n in self.tree() if n.role in PRESSED and HOME_PAGE in n.path
                            and _clean(n.name) == _clean(start[-1][1])), None)
                if tab is None:
                    break
                self.note(f"press {tab.role} {tab.name!r} (the first page's tab)")
                self.w.press(tab)
                self.settle(self.places(self.tree()))
                continue
            if not showing:
                break
            node, x, y, key = self.random.choice(showing)
            self.pressed.add(key)
            self.note(f"press {node.role} {node.name!r} at {x} {y} (one press from the start)")
            self.xdotool("mousemove", str(x), str(y), "click", "1")
            count += 1
            self.check()
            self.leave_to_home()
            self.check()
        return count

    def run(self):
        print(f"monkey: seed {self.seed}, {self.seconds:g} s, screen {self.width}x{self.height}", flush=True)
        deadline = time.monotonic() + self.seconds
        count = self.first_presses(time.monotonic() + self.seconds * FIRST_SHARE)
        print(f"monkey: {count} controls of the first page pressed in {self.w.elapsed():.0f} s", flush=True)
        while time.monotonic() < deadline:
            self.act()
            count += 1
            self.check()
            if count % LEAVE_EVERY == 0:
                self.leave_to_home()
                self.w.step(f"home-after-{count}")
        self.leave_to_home()
        self.w.step("home-at-the-end")
        print(f"monkey: {count} actions in {self.w.elapsed():.0f} s, seed {self.seed}", flush=True)


def main():
    seed = int(os.environ.get("MONKEY_SEED", "1"))
    seconds = float(os.environ.get("MONKEY_SECONDS", "120"))
    w = Walk(screens=every.SCREENS | {EXIT_QUESTION, QUESTION})
    monkey = Monkey(w, seed, seconds)
    try:
        monkey.run()
        w.finish_shots()
    except WalkFailure as failure:
        print(f"monkey: {failure}", file=sys.stderr)
        if w.shots:
            subprocess.run(["import", "-window", "root", os.path.join(w.shots, "failure.png")], check=False)
        print(f"monkey: seed {seed}; the last actions:", file=sys.stderr)
        for line in monkey.actions[-25:]:
            print(f"  {line}", file=sys.stderr)
        language = os.environ.get("WALK_LANGUAGE")
        print("monkey: replay with: MONKEY_SEED={} MONKEY_SECONDS={:g} HOSTILE_SEED={} tests/drive/drive.sh{} "
              "tests/drive/monkey.py".format(seed, seconds, os.environ.get("HOSTILE_SEED", seed),
                                             f" -L {language}" if language else ""), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
