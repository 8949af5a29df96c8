#!/usr/bin/env python3
# drive: -W -f fake+--log-requests -K dropboxAccessToken=walk-dropbox -K liveAccessToken=walk-live -K facebookAccessToken=walk-facebook
"""The every-page walk's road (tests/drive/every-page.py, one pass, leaving
by the back arrow) with every action of its pages pressed on the way:

    tests/drive/drive.sh -o SHOTS tests/drive/every-action.py

On each page and popup the road reaches, once per page and subject, it
presses every push button, toggle, tab, check box and menu item that takes
input, and the first item of every list, by real pointer input where each
is drawn (a menu's items, which Qt keeps out of the accessibility tree, by
the arrow keys and Return). Controls that appear after a press (a panel's
second set of buttons) are pressed too; one of a name and role is pressed
once per page (the Like of every feed card is one action). Destructive and
leaving actions come last: delete and remove, then sign out, then close,
cancel, discard, done and OK. After each press the program must live,
print no warning and have changed something a user sees or the service
hears (a page, popup, menu, state, value, pixel away from the control's own
look, or a request in the fake's log), unless the program says the control
acts in place; what a page does by itself (a carousel turning its cards, and
so their order in the tree) is no sign of a press, and is learnt by watching
the page left alone the first time a press there changed nothing else; a file dialog it opened is cancelled, and the walk comes
back to the very page, subjects and all, by the back arrow (Escape where the
window shows none), Escape and Alt+Left in turn, press after press, or, where the action itself left the page (a tool's Done,
another tab), by opening it again the way the road opened it. Then the road
goes on.

Before a screen's actions are pressed (and those a press showed, before
theirs), Tab goes round the window until each of them has held the focus:
what the pointer presses, the keyboard must reach (a group of radio buttons,
tabs or checkable buttons, and a list with the buttons its items paint, are
one stop each, which the arrow keys and the Menu key go through).
Where a press opened a screen over the page (a popup, a question, a panel),
the first of each kind is Tabbed through: the focus must stay in it. What
each press shows is read for controls without a name, as each step of the
every-page walk is.

It prints a table of the pages, the actions pressed and those left
unpressed with why, and fails on a crash, a warning, a press that changed
nothing, a back key that does not leave where another does, a page it
cannot come back to, an action no Tab reaches, a Tab that lands under what
a press opened, a control without a name or a button the program reports
without an icon; a crash ends it at once, the other faults are listed at
its end.
"""

import os
import re
import subprocess
import sys
import time
from collections import Counter

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "walk"))
from walk import BUTTON, Walk, WalkFailure, every_page, _clean  # noqa: E402
import focus  # noqa: E402
from gi.repository import Atspi, GLib  # noqa: E402  (walk has required its version)


def _type(screen):
    """A screen's type name, of one of identities()' (type, name) pairs."""
    return screen[0] if isinstance(screen, tuple) else screen


pages = every_page()

# The roles pressed, but for list items (the first of each list).
PRESSED = tuple(role for role in BUTTON if role != "list item")
# The actions pressed last, group by group, by the text-table keys their
# names begin with: what destroys, what signs out, what leaves.
LAST = (
    ("delete", ("gen_delete", "gen_remove", "gen_uninstall", "gen_block_user", "block_user",
                "stashery_delete_button", "collections_delete_from_saved", "menu_delete_recent_pics")),
    ("sign out", ("gen_logout",)),
    ("leave", ("gen_close", "gen_cancel", "gen_discard", "gen_done", "gen_ok", "gen_back")),
)
# What a press may open whose actions are not pressed in turn: a question,
# a message, the sign-in page (answered by the road itself), the camera's
# notice.
NOT_OPENED = {"ConfirmActionPopup", "MessagePopup", "ExitAppPopup", "LoginPage", "CameraPopup"}
# The ways back from what a press opened, taken in turn.
BACKS = (Walk.ARROW, Walk.ESCAPE, Walk.ALT_LEFT)
# How long a press may take to show what it does: the tree must read the
# same twice running within this bound.
SETTLE = 6.0
# The Tabs pressed in each kind of screen a press opens over the page: the
# focus must stay in what was opened, never reach the page under it.
TABS = 8
# How many Tabs may go round the window while the walk looks for a screen's
# controls before it presses them: the window's whole chain (its tabs, the
# page's header) fits well within.
TAB_ROUND = 100
# The roles of which a group is one stop of the Tab chain, by design: Tab
# reaches the group's chosen one, the arrow keys the others (a row of radio
# buttons, a tab bar, and the checkable buttons of an exclusive group, which
# the tree calls check boxes: one of them reached counts for those beside it);
# a list is one stop too, its items reached by the arrows and the buttons an
# item paints by its Menu key.
GROUPED = ("radio button", "page tab", "check box")
# The screens over a page that leave it in use under them, by design: a
# message asks nothing and takes neither the keys nor the clicks beside its
# box, so the user goes on where it was said ("Error, empty e-mail." over the
# field to fill in is read, and the field typed into). The screen it lies
# over keeps the keyboard as it did, which its own Tabs tried.
SHARES_KEYBOARD = {"MessagePopup"}
# The states of a control a press may change that a user sees (focus, which
# every click moves, is none of them).
SEEN_STATES = (Atspi.StateType.CHECKED, Atspi.StateType.PRESSED, Atspi.StateType.SELECTED,
               Atspi.StateType.EXPANDED, Atspi.StateType.ENABLED, Atspi.StateType.SENSITIVE,
               Atspi.StateType.INDETERMINATE, Atspi.StateType.EDITABLE)
# The roles whose value a press may change (a field's text, a slider's place).
VALUED = ("text", "password text", "spin button", "slider", "scroll bar", "progress bar")
# The fake's log line of one request it was asked (its --log-requests).
REQUEST_LINE = re.compile(r"^\d\d:\d\d:\d\d\.\d{3} [A-Z]+ /")
# The program's line for a press of a control made to act in place, which
# changes nothing on screen nor asks the service (quorbel.presses, turned on
# by the drive).
IN_PLACE_LINE = re.compile(r"^quorbel\.presses: acts in place ")
ANY_LINE = re.compile(r".")
# The side of the squares in which the screen's pixels are compared, and how
# far around the control pressed its own look (pressed, focused) may reach.
TILE = 16
AROUND = 6
# How long a page is watched, left alone, to learn what it does by itself (a
# banner carousel turns every 7 s): longer than the slowest such turn.
WATCH = 8.5


class PressMark:
    """What a user could see and the service could hear just before a press:
    the tree as read (screens, controls, their states and values), the
    screen's pixels, and how many requests the fake, in-place presses the
    program and addresses the desktop's launcher had logged."""

    def __init__(self, tree, pixels, requests, in_place, box):
        self.tree, self.pixels, self.requests, self.in_place, self.box = tree, pixels, requests, in_place, box
        self.chosen = False
        self.opened = 0  # addresses handed to the desktop's launcher
        self.moving = set()  # the squares that changed by themselves just before


class Action:
    """One control of a page to press: by role and name, the first of them
    in the tree's order; a list's first item by its list's place; a menu's
    item by its place in the menu its button opens."""

    def __init__(self, role, name, rank, order, list_index=None, menu=None):
        self.role, self.name, self.rank, self.order = role, name, rank, order
        self.list_index, self.menu = list_index, menu
        self.deferred = False
        self.opener = None  # the action after which it first showed

    def label(self):
        if self.list_index is not None:
            return f"list {self.list_index + 1}'s first item"
        if self.menu is not None:
            return f"{self.menu[0].label()} > item {self.menu[1]}"
        return f"{self.name or '(unnamed)'} ({self.role})"


class ActionWalk(Walk):
    def __init__(self):
        super().__init__(screens=pages.SCREENS)
        # An action may leave the page in a state of its own (a folder
        # opened, a mode on), which the first back requests undo.
        self.leave_tries = 3
        # The names of the actions pressed last, by the rank of their group.
        self._last = [(rank, _clean(self.text(key))) for rank, (_, keys) in enumerate(LAST, 1) for key in keys]
        self.window = os.environ.get("DRIVE_WINDOW", "")
        self.fake_log = os.environ.get("DRIVE_FAKE_LOG", "")
        # What the program asked the desktop to open (a web page, a file):
        # the drive's launcher opens nothing and writes each address here.
        self.opened_log = os.environ.get("DRIVE_OPENED", "")
        self.screen_size = tuple(int(v) for v in subprocess.run(
            ["xdotool", "getdisplaygeometry"], check=True, capture_output=True, text=True).stdout.split())
        parts = os.environ.get("ACTION_PARTS", "").split()
        self.elsewhere = set().union(*(self.ELSEWHERE.get(part, set()) for part in parts)) if len(parts) == 1 else set()
        self.done = set()
        self.known = {}  # (role, name) of the actions met, by page type
        self.rows = []  # (page, pressed labels, [(label, why)])
        self.faults = []
        self.pressing = False
        self.nesting = False
        self.presses = 0
        self.backs_sent = 0
        # What each kind of page does by itself, once watched: the squares of
        # the screen that change, and whether its controls change order (a
        # carousel's cards turning).
        self.watched = set()
        self.still_moving = {}
        self.reorders = set()
        # The kinds of screen over a page whose keyboard has been tried.
        self._tabbed = set()
        # The screens the road shows without a visit, by the step that
        # shows them, and how to open each again once an action has left it
        # (None: their leaving actions stay unpressed). The add page is not
        # among them: its eraser, once pressed, hides the Add the road goes on
        # with, and only a sticker picked anew opens the page again.
        self.road_screens = {
            "home-arrow": lambda: self.home_tab("gen_explore", "ActionableExplorePage"),
            "home-MyNetworkPage": lambda: self.home_tab("social_my_network", "MyNetworkPage"),
            "home-ContestsPage": lambda: self.home_tab("social_contests", "ContestsPage"),
            "home-LoginPage": lambda: self.home_tab("gen_profile", "LoginPage"),
            "create-panel": lambda: pages.open_panel(self),
            "collage-editor": None,
            "editor": self.open_editor_again,
            "profile": lambda: self.home_tab("gen_profile", pages.OWN_PROFILE),
            "feed": lambda: self.home_tab("social_my_network", "MyNetworkPage"),
            "contests": lambda: self.home_tab("social_contests", "ContestsPage"),
            "settings-NotificationSettings": lambda: self.settings_view("gen_inapp_notification",
                                                                        "NotificationSettings"),
            "settings-LanguageChangeControl": lambda: self.settings_view("gen_language", "LanguageChangeControl"),
            "settings-AboutPage": lambda: self.settings_view("pref_about", "AboutPage"),
        }

    # The road's screens that a section passes on its way but another one
    # presses: the home page (the signed-out home section's), the own
    # profile (the signed-in profile section's).
    ELSEWHERE = {"signed-out-editor": {"home-arrow"}, "signed-in-feed": {"profile"}}

    def open_editor_again(self):
        """The editor on the road's photo, from the home page where its
        Close leaves."""
        pages.open_panel(self)
        self.press(self.text("gen_edit"), within=pages.PANEL)
        pages.choose_from_gallery(self, ["coffee.png"])
        self.wait_screens(["Editor"])

    def settings_view(self, key, view):
        """A view of the settings page, by its entry (the page opened
        first from the profile where it is gone)."""
        if "SettingsPage" not in self.screens():
            self.home_tab("gen_profile", pages.OWN_PROFILE)
            self.press(self.text("button_settings"), within="HomePage")
            self.wait_screen("SettingsPage")
        self.press(self.text(key), roles=("list item",), within="SettingsPage")
        self.wait_screen(view)

    def home_tab(self, key, page):
        self.press(self.text(key), roles=("radio button",), within="HomePage")
        self.wait_screens(["HomePage", page])

    # ----- hooks into the road ------------------------------------------
    def visit(self, name, open_, how, label=None, inside=None, back_to=None, subject=None):
        nodes = self._read()
        before = (self.identities(nodes), self._look(nodes))

        # The road's own steps on the page come first, on the page as it
        # opened; its actions are pressed after them.
        def pressed_inside():
            if inside:
                inside()
            self.press_page(open_, before)
        super().visit(name, open_, how, label, pressed_inside, back_to, subject)

    def step(self, label):
        super().step(label)
        if not self.pressing and label in self.road_screens and label not in self.elsewhere:
            self.press_page(self.road_screens[label], None, outer=True)

    # ----- one page -------------------------------------------------------
    def press_page(self, reopen, before, outer=False):
        """Presses every action of the topmost screen (with outer, of every
        screen showing, the innermost first) not done yet, coming back to it
        after each. A visit's outer screens are pressed by their own visits,
        which open them."""
        page = self.identities()
        start = list(page)
        for identity in reversed(list(page) if outer else list(page)[-1:]):
            if identity in self.done:
                continue
            self.done.add(identity)
            self.pressing = True
            try:
                self._press_screen(page, identity, reopen, before)
            finally:
                self.pressing = False
        if outer and reopen is not None and self.identities() != start:
            # An outer screen's action showed another view in it (the home
            # page's tabs): the road goes on from the view it stepped on.
            reopen()
            self.wait_screens(start)

    def _rank(self, name):
        return next((rank for rank, text in self._last if _clean(name).startswith(text)), 0)

    def _outside_sign_ins(self):
        """The sign-in page's buttons that sign in with an outside account
        (the Microsoft one is named by the service alone)."""
        return {_clean(self.text("gen_facebook")), _clean(self.text("gen_google")), _clean("Microsoft")}

    def _actions(self, nodes, screen, known):
        """The actions of the screen (its innermost controls) not known yet."""
        found = []
        for index, node in enumerate(nodes):
            if node.role in PRESSED and node.path and node.path[-1] == screen and (node.role, node.name) not in known:
                known.add((node.role, node.name))
                found.append(Action(node.role, node.name, self._rank(node.name), index))
        lists = [n for n in nodes if n.role == "list" and n.path and n.path[-1] == screen]
        all_lists = [n for n in nodes if n.role == "list" and screen in n.path]
        for node in lists:
            index = all_lists.index(node)
            key = ("list", index)
            if key not in known and self.items(nodes, screen, index):
                known.add(key)
                found.append(Action("list item", "", 0, nodes.index(node), list_index=index))
        found.sort(key=lambda a: (a.rank, a.order))
        return found

    def _press_screen(self, page, identity, reopen, before):
        """Presses the screen's actions: in the tree's order, those that
        appear after a press (what it opened in the page) at once, the last
        kinds last; one not showing when its turn comes is tried again at
        the end. A page type met again with another subject presses only
        what the others did not show."""
        screen = _type(identity)
        self._current = identity
        title = self.describe([identity])
        known = self.known.setdefault(screen, set())
        back = self.text("gen_go_back")
        pressed, left = [], []
        self._nodes = self.settle()
        queue = self._actions(self._nodes, screen, known)
        self._tab_reach(title, screen, queue)
        while queue:
            action = queue.pop(0)
            if action.role in PRESSED and _clean(action.name) == _clean(back):
                left.append((action.label(), "the way back, pressed after every action that opened a page"))
                continue
            if screen == "LoginPage" and _clean(action.name) in self._outside_sign_ins():
                left.append((action.label(), "signs in with an outside account, which the road's signed-out "
                                             "pages would not survive; the signed-in half signs in itself"))
                continue
            if not action.name.strip() and action.list_index is None:
                left.append((action.label(), "no name to find it by again"))
                continue
            if action.rank and reopen is None:
                left.append((action.label(), "leaves a page the road opens once; the road leaves it itself"))
                continue
            node, why = self._find(action, screen)
            if node is None and action.opener is not None and why.startswith("no longer showing"):
                # What showed it (a column of tools) has closed: open it again.
                if self._press_again(action.opener, screen):
                    self._nodes = self.settle()
                    node, why = self._find(action, screen)
            if node is None:
                if not action.deferred and why.startswith("no longer showing"):
                    action.deferred = True
                    queue.append(action)
                else:
                    left.append((action.label(), why))
                continue
            windows = self._windows()
            mark = self._mark(node, screen)
            try:
                self.press(node)
            except WalkFailure as failure:
                left.append((action.label(), str(failure)))
                self._nodes = self.settle()
                continue
            try:
                self._pressed(action, screen, page, reopen, before, title, windows, pressed, left, mark)
            except WalkFailure as failure:
                self.rows.append((title, pressed + [f"{action.label()} [FAILED]"], left))
                raise WalkFailure(f"{title}: {action.label()}: {failure}") from None
            new = self._actions(self._nodes, screen, known)
            for one in new:
                one.opener = action if action.menu is None and action.list_index is None else None
            self._tab_reach(title, screen, new)
            first = [a for a in new if not a.rank]
            queue[:0] = first
            queue.extend(a for a in new if a.rank)
            queue.sort(key=lambda a: a.rank)  # stable: the order within each kind stays
        self.rows.append((title, pressed, left))
        print(f"walk: pressed {len(pressed)} actions on {title}, left {len(left)}", flush=True)

    def _pressed(self, action, screen, page, reopen, before, title, windows, pressed, left, mark):
        """After the action's press: each item of the menu it opened, or the
        checks and the way back."""
        nodes = self.settle()
        menu = self._new_window(windows)
        if menu and self._press_menu(action, screen, menu, page, reopen, before, title, pressed, left):
            return
        outcome = self._after(title, action.label(), page, reopen, before, nodes, mark,
                              again=lambda: self._press_again(action, screen), tab=action.role == "radio button")
        pressed.append(f"{action.label()}{outcome}")

    def _find(self, action, screen):
        """The action's control as it shows now, drawn inside its screen
        (brought up by the wheel where it lies below), or None and why."""
        nodes = self._nodes
        if action.list_index is not None:
            try:
                item = pages.first_item_inside(self, nodes, screen, action.list_index)
                if item is None or item.extents()[3] <= 0:
                    return None, "its list shows no item whole"
            except GLib.Error:
                return None, "gone while read"
            # A list slid out of its page (a closed panel's) is no list a
            # user can press there.
            area = next((n for n in nodes if n.screen == screen), None)
            try:
                if area is not None and not self._inside(item, area):
                    return None, "no longer showing where a user can press it: its list lies outside its page"
            except GLib.Error:
                return None, "gone while read"
            return item, ""
        matches = [n for n in nodes if n.path and n.path[-1] == screen and n.role == action.role
                   and n.name == action.name]
        if not matches:
            return None, "no longer showing after the actions before it"
        node = matches[0]
        try:
            states = node.accessible.get_state_set()
            if not (states.contains(Atspi.StateType.ENABLED) and states.contains(Atspi.StateType.SENSITIVE)):
                return None, "takes no input here"
            _, _, width, height = node.extents()
        except GLib.Error:
            return None, "gone while read"
        if width <= 0 or height <= 0:
            return None, "has no room on screen"
        area = next((n for n in nodes if n.screen == screen), None)
        if area is not None and not self._inside(node, area):
            try:
                self.reveal(node, screen, turns=15)
            except WalkFailure:
                return None, "lies outside its page however far it scrolls"
            self._nodes = self._read()
        try:
            if not self._reveal_sideways(node, screen):
                return None, "lies past its row's end however far the row scrolls"
        except GLib.Error:
            return None, "gone while read"
        return node, ""

    def _reveal_sideways(self, node, screen):
        """Brings a control of a row that scrolls sideways (a strip of shapes
        with its scroll bar under it) wholly into the row, by the wheel over
        that bar, as a user scrolls the strip; answers whether it lies there."""
        x, y, width, height = node.extents()
        bars = []
        for bar in self._nodes:
            if bar.role != "scroll bar" or screen not in bar.path:
                continue
            try:
                bx, by, bw, bh = bar.extents()
            except GLib.Error:
                continue
            # The bar just under the control's row, however far past the
            # bar's ends the control lies.
            if bw > bh > 0 and 0 <= by - (y + height) < 40:
                bars.append((by, bx, bw, bh))
        if not bars:
            return True
        by, bx, bw, bh = min(bars)
        for turn in range(40):
            x, _, width, _ = node.extents()
            if bx <= x and x + width <= bx + bw:
                if turn:
                    time.sleep(0.3)
                    self._nodes = self._read()
                return True
            self._xdotool("mousemove", str(bx + bw // 2), str(by + bh // 2))
            self._xdotool("click", "--repeat", "2", "--delay", "20", "5" if x + width > bx + bw else "4")
            time.sleep(0.15)
        return False

    def _press_again(self, action, screen):
        """Presses the action's control once more, where it still shows."""
        self._nodes = self._read()
        node, _ = self._find(action, screen)
        if node is None:
            return False
        self.press(node)
        return True

    @staticmethod
    def _inside(node, area):
        x, y, width, height = node.extents()
        left, top, area_width, area_height = area.extents()
        cx, cy = x + width // 2, y + height // 2
        return left <= cx < left + area_width and top <= cy < top + area_height

    # ----- after a press --------------------------------------------------
    def settle(self, least=0.5):
        """Reads the tree until it reads the same twice running (the
        controls, and the screens where they stand) at least `least` seconds
        on (a popup that closes slides away first, then the next opens), or
        the bound has passed; answers the last reading."""
        began = time.monotonic()
        deadline = began + SETTLE
        last = None
        while True:
            self.alive()
            nodes = self._read()
            # A popup that slides or fades in takes no input until it stands.
            try:
                shape = [(n.role, n.name, n.depth, n.extents() if n.screen else None) for n in nodes]
            except GLib.Error:
                shape = None
            if (shape == last and time.monotonic() - began >= least) or time.monotonic() > deadline:
                return nodes
            last = shape
            time.sleep(0.1)

    def _after(self, title, label, page, reopen, before, nodes, mark, again=None, tab=False):
        """Checks the program after one press (the tree read after it) and
        comes back to the page; answers how it came back."""
        self.presses += 1
        self.alive()
        self._shoot_press(f"{title}-{label}")
        fresh = self.new_warnings()
        if fresh:
            self.faults.append(f"{title}: {label}: warnings: " + " | ".join(fresh))
        # What each press shows is held to the checks of every step: its
        # controls named, its keyboard kept from what lies under it.
        self._last_read = nodes
        self._note_unnamed(f"{title}-{label}")
        if not self._dialog(nodes):
            self._tab_over(title, label, page, nodes)
        outcome = ""
        if not self._changed(mark, nodes):
            self.faults.append(f"{title}: {label}: the press changed nothing a user sees or the service hears "
                               "(no page, popup, menu, state, value, pixel, request or address opened)")
            outcome = " [CHANGED NOTHING]"
        if self._dialog(nodes):
            # A file dialog (or another window of the program's own) is
            # cancelled by its Escape.
            self.key("Escape")
            self.wait_for("the dialog closed", lambda ns: not self._dialog(ns) and (ns or True))
            outcome = " [opened a dialog, cancelled]"
            nodes = self.settle()
        if again is not None and not self.nesting and self._opened_elsewhere(nodes, page):
            # A page the road never presses, opened by this action: its own
            # actions are pressed before the walk comes back.
            self._press_opened(page, reopen, again, before)
            nodes = self.settle()
        came = self._come_back(title, label, page, reopen, before, nodes, again, tab)
        if came:
            self._nodes = self.settle()
        else:
            self._nodes = nodes
        fresh = self.new_warnings()
        if fresh:
            self.faults.append(f"{title}: {label}, coming back: warnings: " + " | ".join(fresh))
        return outcome + came

    def _tab_over(self, title, label, page, nodes):
        """Where the press opened a screen over the page in a layer of its own
        (a popup, a question, a page in a popup frame), Tabs there, once for
        each kind of screen: a Tab that lands under it (in the page, or out
        of sight) is a fault."""
        now = self.identities(nodes)
        if len(now) <= len(page) or [_type(s) for s in now[:len(page)]] != [_type(s) for s in page]:
            return
        kind = _type(now[-1])
        if kind in self._tabbed:
            return
        # A panel drawn inside the page (the create panel) is part of it; only
        # a layer of its own keeps the keyboard from what it lies over.
        top = [n for n in nodes if n.screen][-1]
        if set(top.path) & {_type(s) for s in page} or kind in SHARES_KEYBOARD:
            return
        self._tabbed.add(kind)
        above = {_type(s) for s in now[len(page):]}
        last = focus.describe(focus.focused(self))
        for press in range(1, TABS + 1):
            self.key("Tab")
            found = focus.focused(self)
            deadline = time.monotonic() + 1.0
            # A focus that stays is the only control in reach.
            while focus.describe(found) == last and time.monotonic() < deadline:
                time.sleep(0.1)
                found = focus.focused(self)
            last = focus.describe(found)
            if found is None:
                continue
            _, _, path, showing = found
            if not path or path[-1] not in above or not showing:
                self.faults.append(f"{title}: {label}: Tab {press} over {self.describe(now[len(page):])} "
                                   f"reached {last}")
                return
        print(f"walk: {TABS} Tabs over {self.describe(now[len(page):])} stayed in it", flush=True)

    def _tab_targets(self, screen, actions):
        """What the Tab key must reach of the actions about to be pressed,
        each by where it lies in the tree: ("control", its place), ("list",
        the list's place) or ("group", its parent's place, its role, its own
        place). Those
        a user cannot press now (no name, no room, no input) are left out."""
        targets = {}
        nodes = self._nodes
        lists = [n for n in nodes if n.role == "list" and screen in n.path]
        for action in actions:
            try:
                if action.list_index is not None:
                    if action.list_index < len(lists):
                        targets[action] = ("list", lists[action.list_index].key())
                    continue
                if action.role not in PRESSED or not action.name.strip():
                    continue
                node = next((n for n in nodes if n.path and n.path[-1] == screen and n.role == action.role
                             and n.name == action.name), None)
                if node is None or not (node.states.contains(Atspi.StateType.ENABLED)
                                        and node.states.contains(Atspi.StateType.SENSITIVE)):
                    continue
                _, _, width, height = node.extents()
                if width <= 0 or height <= 0:
                    continue
                parent = node.accessible.get_parent()
                if parent is not None and parent.get_role_name() == "list item" and parent.get_parent() is not None:
                    # A button a list's item paints (a feed card's heart) is
                    # reached with its item, whose Menu key offers it.
                    targets[action] = ("list", parent.get_parent().path)
                elif action.role in GROUPED:
                    targets[action] = ("group", parent.path if parent is not None else "", action.role, node.key())
                else:
                    targets[action] = ("control", node.key())
            except GLib.Error:
                continue
        return targets

    def _tab_reach(self, title, screen, actions):
        """Tabs round the window from where the focus is, before the screen's
        actions are pressed by the pointer, until each of them has held the
        focus, the focus comes back where the round began, or it stays put;
        an action no Tab reached is a fault: what a mouse user presses, a
        keyboard user must reach in its page."""
        targets = self._tab_targets(screen, actions)
        if not targets:
            return
        if self.window:
            # The keys go to the window that has the keyboard: after a file
            # dialog closes on this screen, which no window manager runs,
            # none has it, where a desktop gives it back to the program's
            # window, or a user clicks there first.
            self._xdotool("windowfocus", "--sync", self.window)
        first = None
        last = None
        ended = f"{TAB_ROUND} Tabs did not come round"
        tabs = 0
        for tabs in range(1, TAB_ROUND + 1):
            self.key("Tab")
            found = focus.focused_element(self)
            deadline = time.monotonic() + 1.0
            # A key is taken after the read that follows it is answered.
            while (found[0].path if found else None) == last and time.monotonic() < deadline:
                time.sleep(0.1)
                found = focus.focused_element(self)
            if found is None:
                continue
            element = found[0]
            try:
                place = element.path
                parent = element.get_parent()
                parent = parent.path if parent is not None else ""
            except GLib.Error:
                continue
            if place == last:
                ended = f"the focus stays on {focus.describe(found[1:])}"
                break
            if place == first:
                ended = f"the focus came round in {tabs - 1} Tabs"
                break
            first = first or place
            last = place
            for action, target in list(targets.items()):
                kind = target[0]
                if (kind == "control" and target[1] == place) \
                        or (kind == "list" and target[1] in (place, parent)) \
                        or (kind == "group" and (target[3] == place
                                                 or (found[1] == target[2] and parent == target[1]))):
                    del targets[action]
            if not targets:
                print(f"walk: Tab reached every action of {title} about to be pressed in {tabs} Tabs", flush=True)
                return
        for action in targets:
            self.faults.append(f"{title}: {action.label()}: the pointer presses it, but no Tab reaches it "
                               f"({ended})")
        print(f"walk: Tab left {len(targets)} actions of {title} unreached ({ended}): "
              + ", ".join(action.label() for action in targets), flush=True)

    def _dialog(self, nodes):
        return [n for n in nodes if n.depth == 0 and n.role in ("dialog", "file chooser")]

    def _come_back(self, title, label, page, reopen, before, nodes, again, tab):
        """Back at the page after an action: by the back arrow (Escape where
        the window shows none) while each takes the user back; where neither
        does, by the action's own control pressed again (a panel it opened
        closes); where the action left the page itself, by opening it again."""
        if self._showing(nodes, page):
            return ""
        went = self.describe(self.identities(nodes))
        now = self.identities(nodes)
        inner = self._inner(page)
        if inner < len(page) and len(now) == len(page) and now[:inner] == page[:inner]:
            # The screen pressed shows another view inside it (a settings
            # entry's): the rest of its actions are pressed over that one.
            page[:] = now
            return f" [{went}: another view inside it]"
        if tab and self._sibling(now, page) and reopen is not None:
            # Another tab of the same page: its own tab comes back.
            reopen()
            self.wait_screens(page)
            return f" [{went}, another tab; its own tab pressed again]"
        backs, stuck, home = 0, False, False
        seen = [self.identities(nodes)]
        while backs < 6 and not self._showing(nodes, page):
            now = seen[-1]
            if self._toast(nodes, now):
                # A message that goes by itself ("Saved") is waited out.
                nodes = self.wait_for("the message gone", lambda ns: not self._toast(ns, self.identities(ns)) and ns,
                                      timeout=10)
                nodes = self.settle()
                seen.append(self.identities(nodes))
                continue
            if self._home(now):
                # The home page is the first page: a back request there asks
                # to leave the program. The action left for it (Close).
                home = True
                break
            if before is not None and len(now) < len(before[0]) and now == before[0][:len(now)]:
                # The action closed the page and what it was opened from
                # (a popup's Back that ends the share window it came from):
                # that is opened again, not left too.
                home = True
                break
            if self._at(nodes, before):
                # The action left the page itself, unless what it opens is
                # still on its way (a popup that closes before the next opens).
                time.sleep(0.5)
                nodes = self.settle()
                if self._at(nodes, before):
                    break
                seen.append(self.identities(nodes))
                continue
            if now and _type(now[-1]) == pages.PANEL and pages.PANEL not in map(_type, page):
                # The create panel closes by its own plus button: a back
                # request over it asks to leave the program, as it should.
                self.press(self.text("gen_create"), within="HomePage")
                backs += 1
                nodes = self.settle()
                seen.append(self.identities(nodes))
                continue
            arrow = self._matches(nodes, self.text("gen_go_back"), ("push button",), None)
            # The ways back in turn, press after press: the arrow (Escape
            # where the window shows none), Escape, Alt+Left.
            how = BACKS[self.backs_sent % len(BACKS)]
            self.backs_sent += 1
            if how == Walk.ARROW and not arrow:
                how = Walk.ESCAPE
            self._back(how, arrow)
            backs += 1
            nodes = self.settle()
            got = self.identities(nodes)
            if got == now and how != Walk.ARROW:
                # A key that leaves where the arrow or Escape does.
                self._back(Walk.ARROW if arrow else Walk.ESCAPE, arrow)
                nodes = self.settle()
                if self.identities(nodes) != now:
                    self.faults.append(f"{title}: after {label}, {how} did not leave {self.describe(now)}, "
                                       f"which the {'arrow' if arrow else 'Escape key'} leaves")
                got = self.identities(nodes)
            if got == now and arrow:
                # The back arrow did nothing: Escape is the other way back.
                self.key("Escape")
                nodes = self.settle()
                got = self.identities(nodes)
            if got[:-1] == now and _type(got[-1]) == "ConfirmActionPopup" and self.find(
                    self.text("gen_discard"), within="ConfirmActionPopup"):
                # Leaving what the action changed asks first: discarded.
                self.press(self.text("gen_discard"), within="ConfirmActionPopup")
                nodes = self.settle()
                got = self.identities(nodes)
            elif len(got) > len(now) and got[:len(now)] == now:
                self.faults.append(f"{title}: after {label}, a back request over {self.describe(now)} "
                                   f"opened {self.describe(got[len(now):])}")
            if got in seen and not self._showing(nodes, page):
                stuck = True  # the back keys do nothing, or go round in a circle
                break
            seen.append(got)
        if self._showing(nodes, page):
            return f" [{went}, back x{backs}]"
        now = self.identities(nodes)
        if stuck:
            self.faults.append(f"{title}: {label} went to {went}, which neither the back arrow nor Escape leaves")
            if again is not None and again():
                nodes = self.settle()
                if self._showing(nodes, page):
                    return f" [{went}: NOT LEFT BY THE BACK ARROW OR ESCAPE; closed by pressing it again]"
                now = self.identities(nodes)
        elif not (home or self._at(nodes, before) or (tab and self._sibling(now, page))):
            self.faults.append(f"{title}: {label} went to {went}, and the back arrow does not come back to "
                               f"the page (at {self.describe(now)})")
        if reopen is None:
            raise WalkFailure(f"{title}: {label} went to {went} and the page cannot be opened again "
                              f"(at {self.describe(now)})")
        reopen()
        try:
            # Opened again, it shows its first view (a settings page without
            # the entry's it showed).
            shown = page[:self._inner(page)]
            self.wait_for(f"the screens {self.describe(shown)}",
                          lambda nodes: self.identities(nodes)[:len(shown)] == shown and len(self.identities(nodes)) <= len(page))
        except WalkFailure as failure:
            raise WalkFailure(f"{title}: opened again after {label}: {failure}") from None
        page[:] = self.identities()
        return f" [{went}, left the page; opened again]"

    def _opened_elsewhere(self, nodes, page):
        """Whether the press opened a page or popup over or in place of the
        page that the road never presses itself (a question, a message or
        a sign-in left out: their answers belong to what asked)."""
        now = self.identities(nodes)
        if not now or self._showing(nodes, page) or now[-1] in page or now[-1] in self.done:
            return False
        return _type(now[-1]) not in pages.SCREENS and _type(now[-1]) not in NOT_OPENED

    def _press_opened(self, page, reopen, again, before):
        """Presses the actions of the page the last action opened, coming
        back to it after each; where one of them left it, the page the
        action lay on is opened again (by its reopen) and the action
        pressed again."""
        opened = self.identities()
        # The page the action lay on, by its screens' places in the tree as
        # well: a page the opened one leads to may bear its very name (a
        # photo's browser opened from its family's list).
        places = self._places(self._nodes)
        # What the page was opened from counts as left for too: an action
        # there may close both (a tool page's Done).
        outer = (list(page), self._look(self._nodes), places, before)

        def reopen_opened():
            for _ in range(4):
                if self._places(self._read()) == places:
                    break
                if not self._showing(self._read(), page) or reopen is None:
                    break
                # Another of its name lies over it: back to the page itself.
                self.key("Escape")
                self.settle()
            if self._places(self._read()) != places:
                if reopen is None:
                    raise WalkFailure(f"{self.describe(page)} cannot be opened again")
                reopen()
                self.wait_screens(page)
                places[:] = self._places(self._read())
            if not again():
                raise WalkFailure(f"what opened {self.describe(opened[-1:])} no longer shows")
            self.wait_for(f"the screens {self.describe(opened)}",
                          lambda nodes: self.identities(nodes)[-1:] == opened[-1:])
        current, nodes, pressing = self._current, self._nodes, self.pressing
        self.nesting = True
        try:
            self.press_page(reopen_opened if reopen is not None else None, outer)
        finally:
            self.nesting = False
            self._current, self._nodes, self.pressing = current, nodes, pressing

    @staticmethod
    def _places(nodes):
        """The screens showing by their places in the tree."""
        return [n.key() for n in nodes if n.screen]

    def _back(self, how, arrow):
        """One back request: the window's arrow (the highest of that name) or a key."""
        if how == Walk.ARROW:
            self.press(min(arrow, key=lambda n: n.extents()[1]))
        else:
            self.key(how)

    @staticmethod
    def _home(screens):
        """Whether the screens are the home page with one of its tabs only."""
        return len(screens) == 2 and _type(screens[0]) == "HomePage"

    def _toast(self, nodes, screens):
        """Whether a message without a button tops the screens."""
        if not screens or _type(screens[-1]) != "MessagePopup":
            return False
        return not any(n.role == "push button" and n.path and n.path[-1] == "MessagePopup" for n in nodes)

    def _inner(self, page):
        """How many of the page's screens reach down to the one pressed."""
        return page.index(self._current) + 1 if self._current in page else len(page)

    def _look(self, nodes):
        """What the topmost screen shows: how many list items, and its
        controls by role and name (a page of the same name and subject
        opened over it, another user's list of followers, shows others)."""
        screens = self.screens(nodes)
        top = screens[-1] if screens else None
        inner = [n for n in nodes if n.path and n.path[-1] == top]
        return (sum(n.role == "list item" for n in inner), {(n.role, n.name) for n in inner if n.role in PRESSED})

    def _at(self, nodes, before):
        """Whether the screens are those the page was opened from, looking
        much as they did then (an action may change a count, a Follow or how
        many items there are there): the action left the page itself. Where
        the places of those screens are known, they must be the very same."""
        if before is None:
            return False
        if len(before) > 3 and self._at(nodes, before[3]):
            return True
        if self.identities(nodes) != before[0]:
            return False
        if len(before) > 2 and self._places(nodes) != before[2]:
            return False
        items, controls = self._look(nodes)
        if before[1][0] and not items:
            return False  # a list of the same title without its items: another's
        return len(controls & before[1][1]) * 2 >= max(len(controls), len(before[1][1]))

    @staticmethod
    def _sibling(now, page):
        """Whether the screens are the page's but for the innermost: another
        tab of the same page."""
        return len(now) == len(page) and len(page) > 1 and now[:-1] == page[:-1] and now[-1] != page[-1]

    def _shoot_press(self, label):
        self.steps += 1
        if self.shots:
            safe = re.sub(r"[^A-Za-z0-9_.-]+", "-", label)[:80]
            self._shoot(os.path.join(self.shots, f"{self.steps:03d}-{safe}.png"))
        print(f"{self.elapsed():7.1f} s  {self.steps:3d} {label}", flush=True)

    # ----- what a press changed ---------------------------------------------
    def _mark(self, node, screen):
        """What shows and what the service heard before the node's press on
        a page of the kind screen."""
        try:
            box = node.extents()
        except GLib.Error:
            box = (0, 0, 0, 0)
        # The screen as it stands: what still loads or moves (a picture
        # coming in after the walk came back, a banner sliding) by the time
        # the grabs read the same, else left out as moving.
        pixels = self._grab()
        moving = set()
        for _ in range(8):
            time.sleep(0.25)
            again = self._grab()
            moving = self._tiles(pixels, again)
            pixels = again
            if not moving:
                break
        nodes = self._read()
        mark = PressMark(self._signature(nodes), pixels, self._count(self.fake_log, REQUEST_LINE),
                         self._count(self.stderr_path, IN_PLACE_LINE), box)
        mark.moving = moving
        mark.screen = screen
        mark.opened = self._count(self.opened_log, ANY_LINE)
        # The control that has the focus draws its frame, which the press
        # takes to the control pressed: neither look is what the press did.
        for focused in nodes:
            if focused.states is not None and focused.states.contains(Atspi.StateType.FOCUSED):
                try:
                    mark.moving |= self._squares(focused.extents())
                except GLib.Error:
                    pass
        # A tab or choice already chosen (a mode of a group whose one is
        # always on among them): choosing it again keeps it so. A check box
        # of its own that was on goes off, which the tree shows anyway.
        # The same holds for a button that shows itself checked (the shape
        # chosen of a row of shapes) and a list's item that shows itself
        # selected (the brush or variant in use).
        mark.chosen = node.states is not None and (
            (node.role in ("radio button", "page tab", "check box", "toggle button", "push button")
             and node.states.contains(Atspi.StateType.CHECKED))
            or (node.role in ("radio button", "page tab", "list item")
                and node.states.contains(Atspi.StateType.SELECTED)))
        return mark

    @staticmethod
    def _signature(nodes):
        """The tree as a user meets it: each element's role, name, place in
        the tree, the states a user sees and its value."""
        signature = []
        for node in nodes:
            states = tuple(node.states.contains(state) for state in SEEN_STATES) if node.states else ()
            value = None
            try:
                if node.role in ("text", "password text"):
                    value = node.accessible.get_text(0, -1)
                elif node.role in VALUED:
                    value = node.accessible.get_current_value()
            except (GLib.Error, AttributeError, TypeError):
                pass
            signature.append((node.role, node.name, node.depth, node.screen, states, value))
        return signature

    @staticmethod
    def _count(path, pattern):
        if not path:
            return 0
        try:
            with open(path, errors="replace") as log:
                return sum(1 for line in log if pattern.search(line))
        except OSError:
            return 0

    def _grab(self):
        """The whole screen's pixels, three bytes each."""
        self.finish_shots()
        return subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], capture_output=True).stdout

    def _tiles(self, first, second):
        """The squares of the screen in which two grabs differ."""
        width, height = self.screen_size
        row = width * 3
        found = set()
        if len(first) != len(second) or len(first) < row * height:
            return {(-1, -1)}
        for y in range(height):
            a, b = first[y * row:(y + 1) * row], second[y * row:(y + 1) * row]
            if a == b:
                continue
            for x in range(0, width, TILE):
                if a[x * 3:(x + TILE) * 3] != b[x * 3:(x + TILE) * 3]:
                    found.add((x // TILE, y // TILE))
        return found

    @staticmethod
    def _squares(box):
        """The squares of the screen a control's box and its frame reach."""
        x, y, width, height = box
        return {(tx, ty) for tx in range(max(0, x - AROUND) // TILE, (x + width + AROUND) // TILE + 1)
                for ty in range(max(0, y - AROUND) // TILE, (y + height + AROUND) // TILE + 1)}

    def _changed(self, mark, nodes):
        """Whether the press changed what a user sees or the service hears:
        the tree, the fake's log, or the screen's pixels away from the
        control's own look (what moves by itself, a spinner or a sliding
        banner, left out); or the program said the control acts in place.
        Where only pixels changed, or only the order of the controls, the
        page may have done it by itself (a carousel turns its cards every
        few seconds, whatever is pressed): the first such press on a kind of
        page watches it, left alone, to learn what it does by itself, which
        is then no sign of any press there."""
        if mark.chosen:
            return True
        tree = self._signature(nodes)
        reordered = False
        if tree != mark.tree:
            if os.environ.get("ACTION_WHY"):
                gone = [e for e in mark.tree if e not in tree][:5]
                came = [e for e in tree if e not in mark.tree][:5]
                print(f"walk: why changed: gone {gone} came {came}", flush=True)
            if Counter(tree) != Counter(mark.tree):
                return True
            reordered = True
        if self._count(self.fake_log, REQUEST_LINE) > mark.requests:
            return True
        if self._count(self.opened_log, ANY_LINE) > mark.opened:
            return True
        if self._count(self.stderr_path, IN_PLACE_LINE) > mark.in_place:
            return True
        after = self._grab()
        tiles = self._tiles(mark.pixels, after)
        tiles -= self._squares(mark.box) | mark.moving | self.still_moving.get(mark.screen, set())
        if tiles:
            time.sleep(0.5)
            tiles -= self._tiles(after, self._grab())
        if not tiles and not reordered:
            return False
        if mark.screen not in self.watched:
            self._watch(mark.screen)
            tiles -= self.still_moving.get(mark.screen, set())
        if os.environ.get("ACTION_WHY"):
            print(f"walk: why changed: {len(tiles)} squares, reordered {reordered}, "
                  f"the page reorders by itself: {mark.screen in self.reorders}", flush=True)
        return bool(tiles) or (reordered and mark.screen not in self.reorders)

    def _watch(self, screen):
        """Watches the page, left alone, for WATCH seconds: the squares of
        the screen that change by themselves and whether its controls change
        their order are kept for its kind."""
        self.watched.add(screen)
        moving = self.still_moving.setdefault(screen, set())
        pixels = self._grab()
        tree = self._signature(self._read())
        deadline = time.monotonic() + WATCH
        while time.monotonic() < deadline:
            time.sleep(0.25)
            again = self._grab()
            moving |= self._tiles(pixels, again)
            pixels = again
            now = self._signature(self._read())
            if now != tree and Counter(now) == Counter(tree):
                self.reorders.add(screen)
            tree = now
        print(f"walk: watched {screen} for {WATCH:.1f} s: {len(moving)} squares change by themselves"
              f"{', its controls change order' if screen in self.reorders else ''}", flush=True)

    # ----- menus ----------------------------------------------------------
    def _windows(self):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.pid)],
                               capture_output=True, text=True).stdout.split()
        return set(found)

    def _new_window(self, before, timeout=0.0):
        """A window of the program's that opened since, outside the
        accessibility tree: a popup menu (waiting up to timeout for it)."""
        deadline = time.monotonic() + timeout
        while True:
            for window in sorted(self._windows() - before - {self.window}):
                info = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True).stdout
                if "Override Redirect State: yes" in info:  # a popup, which a menu is
                    return window
            if time.monotonic() > deadline:
                return None
            time.sleep(0.1)

    def _image(self, window):
        return subprocess.run(["import", "-window", window, "-depth", "8", "rgb:-"], capture_output=True).stdout

    def _menu_count(self, window):
        """How many items of the menu take input: the arrow key steps
        through them until the menu shows its first highlight again."""
        seen = []
        previous = self._image(window)
        for _ in range(40):
            self.key("Down")
            deadline = time.monotonic() + 1.0
            image = self._image(window)
            while image == previous and time.monotonic() < deadline:
                time.sleep(0.05)
                image = self._image(window)
            if image == previous or (seen and image == seen[0]):
                break
            seen.append(image)
            previous = image
        return len(seen)

    def _press_menu(self, action, screen, window, page, reopen, before, title, pressed, left):
        """Presses each item of the menu the action opened, by the keys;
        answers False where the popup is no menu (the arrow keys step
        through nothing in it)."""
        count = self._menu_count(window)
        if count == 0:
            return False
        self.key("Escape")
        self.wait_for("the menu closed", lambda ns: window not in self._windows() and (ns or True))
        pressed.append(f"{action.label()} [opens a menu of {count}]")
        for index in range(1, count + 1):
            item = Action("menu item", "", action.rank, action.order, menu=(action, index))
            found, why = self._find(action, screen)
            if found is None:
                left.append((item.label(), why))
                continue
            windows = self._windows()
            mark = self._mark(found, screen)
            self.press(found)
            menu = self._new_window(windows, timeout=3.0)
            if menu is None:
                left.append((item.label(), "its menu did not open again"))
                continue
            for _ in range(index):
                self.key("Down")
            self.key("Return")
            pressed.append(f"{item.label()}" + self._after(
                title, item.label(), page, reopen, before, self.settle(), mark,
                again=lambda index=index: self._choose_again(action, screen, index)))
        return True

    def _choose_again(self, action, screen, index):
        """Chooses the menu's item once more, where its button still shows."""
        self._nodes = self._read()
        found, _ = self._find(action, screen)
        if found is None:
            return False
        windows = self._windows()
        self.press(found)
        if self._new_window(windows, timeout=3.0) is None:
            return False
        for _ in range(index):
            self.key("Down")
        self.key("Return")
        return True

    # ----- the table ------------------------------------------------------
    def table(self):
        lines = [f"{'page':40} {'pressed':>7} {'left':>5}"]
        for title, pressed, left in self.rows:
            lines.append(f"{title[:40]:40} {len(pressed):7d} {len(left):5d}")
        lines.append("")
        for title, pressed, left in self.rows:
            lines.append(f"{title}:")
            for label in pressed:
                lines.append(f"  pressed  {label}")
            for label, why in left:
                lines.append(f"  left     {label}: {why}")
        return lines


def main():
    w = ActionWalk()
    failure = None
    try:
        # ACTION_PARTS names the halves or sections of the road to walk
        # ("signed-in", "signed-out-editor"; every-page.py's ROAD_PARTS).
        pages.road(w, [Walk.ARROW], os.environ.get("ACTION_PARTS", "signed-out signed-in").split())
        w.finish_shots()
    except (WalkFailure, GLib.Error) as caught:
        failure = caught
        w._shoot_press("failure")
        w.finish_shots()
    for line in w.table():
        print(f"walk: {line}")
    pressed = sum(len(row[1]) for row in w.rows)
    print(f"walk: {len(w.rows)} pages, {pressed} actions pressed, {w.presses} presses checked, "
          f"{w.steps} steps in {w.elapsed():.0f} s")
    for fault in w.faults:
        print(f"walk: fault: {fault}", file=sys.stderr)
    # What the presses opened is held to the every-page walk's rules: every
    # control a user presses or types into has a name (also as far as a
    # failed pass got); a button without an icon is one of the program's
    # warnings, a fault of the press that showed it.
    unnamed = w.unnamed_report()
    for line in unnamed:
        print(f"walk: a control without a name: {line}", file=sys.stderr)
    if failure is not None:
        print(f"walk: {failure}", file=sys.stderr)
    return 1 if failure is not None or w.faults or unnamed else 0


if __name__ == "__main__":
    sys.exit(main())
