"""Drives the program through its accessibility tree, as a user who can see
the names of what is on screen: it finds a control by its accessible name and
role, presses it by real pointer input at the control's own place on screen,
waits until the page or popup it expects is showing, and after every step
keeps a screenshot and fails on a crash or a new Qt warning.

Every page of the program carries its registered page type name as its
accessible description, and every popup its type's name (never as its
name): what `screens()` reports (identifiers, never sentences). Its accessible name is what a screen reader says of it, in
the user's language: its subject, where it shows one of several things
("Light" of the adjust page, a contest's name, "@ann" of a profile), else
what a user calls it ("Settings"). A walk names the subject it expects
(`wait_screen(name, subject)`, `visit(..., subject=)`), a page left must
come back with the name it had, and a step fails on a page or popup without
a name of its own, on a control still showing after the page it lay on
has gone and on one showing under its page's network error bar. Controls
are named in the user's language: a walk names them by text-table key
(`walk.text(key)`), in the program's language (the drive's -L, else the
walk's WALK_LANGUAGE, else the system's as the program reads it).

The driver (tests/drive/drive.sh) starts the program and hands its process,
screenshot folder and stderr log over in the environment."""

import importlib.util
import os
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
import pyatspi  # noqa: E402

from texttable import TextTable  # noqa: E402


class WalkFailure(Exception):
    pass


# The roles a user presses.
BUTTON = ("push button", "toggle button", "radio button", "check box", "page tab", "menu item", "list item")
# The controls that must carry a name: those a user presses, a list's items
# among them, and the fields a user types into.
_NAMED_ROLES = BUTTON + ("text", "password text", "spin button", "slider", "combo box")

# A page's or popup's accessible description: its type's name, one identifier.
_SCREEN_NAME = re.compile(r"^[A-Z][A-Za-z0-9_]*$")
_SCREEN_ROLES = ("filler", "panel", "frame", "page tab list", "unknown", "window", "dialog")
# The lines of the program's stderr that are warnings, and those left out, as
# drive.sh counts them (it starts every warning, critical and fatal message of
# Qt's message handler with its type).
_QT_WARNING = re.compile(os.environ.get("DRIVE_WARNING", r"^(warning|critical|fatal): "))
_NOT_A_WARNING = re.compile(os.environ.get("DRIVE_WARNING_IGNORED", r"^$"))


# The marks that set the direction of a run of text, which a reader does not
# see: a name reads the same with or without them.
_DIRECTION_MARKS = re.compile("[\u200e\u200f\u061c\u202a-\u202e\u2066-\u2069]")


def _clean(text):
    """A name as a user reads it: without a mnemonic's ampersand and the
    direction marks, blanks folded, case ignored."""
    return " ".join(re.sub(r"&(?!&)", "", _DIRECTION_MARKS.sub("", text or "")).split()).casefold()


class Node:
    """One element of the accessibility tree as the walk last read it."""

    def __init__(self, accessible, name, role, depth, path, within=(), window=None):
        self.accessible = accessible
        self.window = window  # the window it lies in, as a Node (itself for a window)
        self.name = name
        self.role = role
        self.depth = depth
        self.path = path  # the type names of the screens it lies in, outermost first
        self.within = within  # the same screens' places in the tree
        self.screen = ""  # a page's or popup's type name: its accessible description
        self.states = None  # its state set as read

    def extents(self):
        box = self.accessible.get_extents(Atspi.CoordType.SCREEN)
        return (box.x, box.y, box.width, box.height)

    def __repr__(self):
        return f"{self.role} {self.name!r} in {'/'.join(self.path) or 'window'}"

    def key(self):
        """The element's place in the tree, which stays its own while it lives."""
        return self.accessible.path


class Walk:
    def __init__(self, language=None, timeout=20.0, screens=()):
        env = os.environ
        self.pid = int(env["DRIVE_PID"])
        self.shots = env.get("DRIVE_SHOTS", "")
        self.stderr_path = env.get("DRIVE_STDERR", "")
        self.project = env["DRIVE_PROJECT"]
        self.photos = env.get("DRIVE_PHOTOS", "")
        self.texts = TextTable(self.project, language or TextTable.program_language(self.project, env))
        self.timeout = timeout
        # The pages and popups the walk means to meet: their names count as
        # screens even where a text of the table reads the same ("Editor").
        self.known_screens = set(screens)
        self.steps = 0
        self.leave_tries = 1
        self.started = time.monotonic()
        self._last_read = []
        # Controls met without an accessible name: (role, screen, box, step).
        self.unnamed = {}
        # Each control met on a page or popup: the screen it lay on (its place
        # in the tree), that screen's type name and the step that met it.
        self._homes = {}
        self._shooting = None
        self.app = self._find_application()
        self._warnings_seen = 0
        self._warning_lines = []

    # ----- names -------------------------------------------------------
    def text(self, key):
        """The text of a text-table key in the walk's language."""
        return self.texts[key]

    def text_pattern(self, key):
        """A test of a name against the key's text with its placeholders
        ("%s", "%d", "%1$s") filled in, each by one word or number, in the
        order the language puts them."""
        parts = re.split(r"%(?:\d+\$)?[sd]", _clean(self.text(key)))
        pattern = re.compile(r"\S+".join(re.escape(part) for part in parts))
        return lambda name: bool(pattern.fullmatch(_clean(name)))

    # ----- reading the tree -------------------------------------------
    def _find_application(self):
        deadline = time.monotonic() + self.timeout
        while time.monotonic() < deadline:
            self.alive()
            desktop = pyatspi.Registry.getDesktop(0)
            for index in range(desktop.get_child_count()):
                try:
                    app = desktop.get_child_at_index(index)
                    if app is not None and app.get_process_id() == self.pid:
                        # No event loop runs here to keep a cache fresh:
                        # every read asks the program.
                        app.set_cache_mask(Atspi.Cache.NONE)
                        return app
                except GLib.Error:
                    continue
            time.sleep(0.1)
        raise WalkFailure("the program never appeared on the accessibility bus")

    def _read(self):
        """Every showing element, in the tree's order (later ones lie above
        earlier ones), each with the screens it lies in."""
        found = []

        def visit(accessible, depth, path, within, window):
            try:
                states = accessible.get_state_set()
                if not states.contains(Atspi.StateType.SHOWING):
                    return
                name = accessible.get_name() or ""
                role = accessible.get_role_name() or ""
                count = accessible.get_child_count()
                # Only a page or a popup carries its type in its description.
                described = accessible.get_description() or "" if depth > 0 and role in _SCREEN_ROLES else ""
            except GLib.Error:
                return  # gone while being read
            node = Node(accessible, name, role, depth, path, within, window)
            node.states = states
            found.append(node)
            window = window or node
            if self._is_screen_type(described):
                node.screen = described
                path, within = path + [described], within + (node.key(),)
            for index in range(count):
                try:
                    child = accessible.get_child_at_index(index)
                except GLib.Error:
                    continue
                if child is not None:
                    visit(child, depth + 1, path, within, window)

        for index in range(self.app.get_child_count()):
            try:
                window = self.app.get_child_at_index(index)
            except GLib.Error:
                continue
            if window is not None:
                visit(window, 0, [], (), None)
        return found

    def dump(self, within=None):
        """The showing elements as indented lines (for a failure's report,
        and for writing a walk)."""
        lines = []
        for node in self._read():
            if within is None or within in node.path or node.name == within:
                try:
                    box = node.extents()
                except GLib.Error:
                    box = ()
                screen = f" [{node.screen}]" if node.screen else ""
                lines.append(f"{'  ' * node.depth}{node.role} {node.name!r}{screen} {box}")
        return "\n".join(lines)

    def _is_screen_type(self, description):
        # A panel's description is its tool tip where it has no other: a word
        # in the user's language ("Photo") is no page's type.
        # A screen the walk knows counts by its type alone: a type's name may
        # begin in lower case (saveAsControl).
        return bool(description) and (description in self.known_screens
                                      or (bool(_SCREEN_NAME.match(description))
                                          and not self.texts.is_text(description)))

    def screens(self, nodes=None):
        """The type names of the pages and popups showing, outermost first."""
        return [n.screen for n in (nodes if nodes is not None else self._read()) if n.screen]

    def identities(self, nodes=None):
        """The pages and popups showing, outermost first, each as (type name,
        name)."""
        return [(n.screen, n.name) for n in (nodes if nodes is not None else self._read()) if n.screen]

    @staticmethod
    def describe(screens):
        """Screens as a failure names them: AdjustPage "Light" > ..."""
        return " > ".join(f'{s[0]} "{s[1]}"' if isinstance(s, tuple) and s[1] else
                          s[0] if isinstance(s, tuple) else s for s in screens)

    def _showing(self, nodes, expected):
        """Whether the screens showing are exactly those expected: each a name,
        or (name, subject) for a screen that must show that subject."""
        shown = [n for n in nodes if n.screen]
        if len(shown) != len(expected):
            return False
        for node, want in zip(shown, expected):
            name, subject = want if isinstance(want, tuple) else (want, None)
            if node.screen != name or (subject is not None and _clean(node.name) != _clean(subject)):
                return False
        return True

    def _matches(self, nodes, name, roles, within, prefix=False):
        wanted = _clean(name)
        if isinstance(roles, str):
            roles = (roles,)
        return [n for n in nodes
                if (_clean(n.name).startswith(wanted) if prefix else _clean(n.name) == wanted)
                and (roles is None or n.role in roles)
                and (within is None or within in n.path)]

    def find(self, name, roles=BUTTON, within=None, prefix=False):
        """The showing element of that name and role (inside the screen named
        within; prefix: a name that begins so, "Comments 12"), the topmost
        where several are; None when there is none."""
        matches = self._matches(self._read(), name, roles, within, prefix)
        return matches[-1] if matches else None

    def wait_for(self, what, condition, timeout=None):
        """Polls the tree until condition(nodes) answers something true, and
        answers it; fails after the bound with what was on screen."""
        deadline = time.monotonic() + (timeout or self.timeout)
        while True:
            self.alive()
            # On a machine so busy that one reading of the tree outlasts the
            # bound, the failure waits for a reading begun after it: a tree
            # read while the program was still answering is no verdict.
            began = time.monotonic()
            nodes = self._read()
            answer = condition(nodes)
            if answer:
                self._last_read = nodes
                return answer
            if began > deadline:
                raise WalkFailure(f"{what}: not there after {timeout or self.timeout:.0f} s; "
                                  f"on screen: {self.describe(self.identities(nodes)) or 'nothing named'}")
            time.sleep(0.15)

    def wait(self, name, roles=BUTTON, within=None, timeout=None, prefix=False):
        """Waits for the element and answers it once it stands still (not
        sliding in with an animation)."""
        def steady(nodes):
            matches = self._matches(nodes, name, roles, within, prefix)
            if not matches:
                return None
            node = matches[-1]
            try:
                # A control that does not take input yet is not there yet.
                if not node.accessible.get_state_set().contains(Atspi.StateType.ENABLED):
                    return None
                first = node.extents()
                time.sleep(0.1)
                if node.extents() != first or first[2] <= 0 or first[3] <= 0:
                    return None
            except GLib.Error:
                return None
            return node
        where = f" in {within}" if within else ""
        return self.wait_for(f"{name!r}{where}", steady, timeout)

    def wait_absent(self, name, roles=BUTTON, within=None, timeout=None):
        """Waits until no showing element has that name and role."""
        where = f" in {within}" if within else ""
        return self.wait_for(f"{name!r}{where} gone",
                             lambda nodes: not self._matches(nodes, name, roles, within) and (nodes or True), timeout)

    def wait_screen(self, name, timeout=None, subject=None):
        """Waits until the page or popup of that name is showing (the topmost
        of that name with that subject, when one is named); answers the
        screens then on screen."""
        def shown(nodes):
            found = [n for n in nodes if n.screen == name]
            if not found or (subject is not None and _clean(found[-1].name) != _clean(subject)):
                return None
            return self.screens(nodes)
        return self.wait_for(f"page {self.describe([(name, subject) if subject is not None else name])}", shown,
                             timeout)

    def wait_screens(self, expected, timeout=None):
        """Waits until exactly these pages and popups are showing: each a
        name, or (name, subject) for one that must show that subject."""
        expected = list(expected)
        return self.wait_for(f"the screens {self.describe(expected)}",
                             lambda nodes: self._showing(nodes, expected) and expected, timeout)

    def wait_gone(self, name, timeout=None):
        return self.wait_for(f"page {name} gone",
                             lambda nodes: name not in self.screens(nodes) and (self.screens(nodes) or True),
                             timeout)

    def items(self, nodes, within, which=0, choosable=False):
        """The items of a list of the screen: which is the list's index among
        the screen's lists, in the tree's order. choosable keeps only the items
        a user can choose (a list's header row, which holds widgets of its
        own, is none)."""
        lists = [n for n in nodes if n.role == "list" and within in n.path]
        try:
            parent = lists[which]
        except IndexError:
            return []
        found = []
        for node in nodes[nodes.index(parent) + 1:]:
            if node.depth <= parent.depth:
                break
            if node.depth == parent.depth + 1 and node.role == "list item":
                if not choosable or self._choosable(node):
                    found.append(node)
        return found

    @staticmethod
    def _choosable(node):
        try:
            return node.accessible.get_state_set().contains(Atspi.StateType.SELECTABLE)
        except GLib.Error:
            return False

    # ----- input -------------------------------------------------------
    def _xdotool(self, *args):
        # The last step's shot has read the screen before any input changes it.
        self.finish_shots()
        subprocess.run(["xdotool", *args], check=True)

    def point(self, node, fx=0.5, fy=0.5):
        """The screen point at the fractions fx, fy of the element's box."""
        x, y, w, h = node.extents()
        if w <= 0 or h <= 0:
            raise WalkFailure(f"{node} has no room on screen")
        return x + int(w * fx), y + int(h * fy)

    def press(self, target, roles=BUTTON, within=None, fx=0.5, fy=0.5, button=1, prefix=False):
        """Clicks the element (a Node, or the name of one to wait for) at its
        own place on screen."""
        node = target if isinstance(target, Node) else self.wait(target, roles, within, prefix=prefix)
        x, y = self.point(node, fx, fy)
        self._xdotool("mousemove", str(x), str(y))
        self._xdotool("click", str(button))
        self._park_pointer()
        return node

    def wheel(self, node, direction, turns=1, fx=0.5, fy=0.5):
        """Turns the mouse wheel up or down turns times with the pointer at
        the fractions fx, fy of the element's box, as a user scrolls what lies
        under it."""
        x, y = self.point(node, fx, fy)
        self._xdotool("mousemove", str(x), str(y))
        self._xdotool("click", "--repeat", str(turns), "--delay", "30", "4" if direction == "up" else "5")

    def reveal(self, node, screen, turns=40):
        """Turns the mouse wheel over the screen's vertical scroll bar (a page
        or popup showing) until the element lies wholly inside the screen,
        as a user scrolls to a list's far rows; answers the element. The bar
        takes the wheel for its list, where a control under the pointer in
        the list might take it for itself (a card stack swipes)."""
        def area(nodes):
            return next((n for n in nodes if n.screen == screen), None)
        nodes = self._read()
        left, top, width, height = self.wait_for(f"page {screen}", area).extents()
        bars = [n.extents() for n in nodes if n.role == "scroll bar" and screen in n.path]
        bars = [(x, y, w, h) for x, y, w, h in bars if h > w > 0 and top <= y and y + h <= top + height]
        wheel_at = ((bars[-1][0] + bars[-1][2] // 2, bars[-1][1] + bars[-1][3] // 2) if bars
                    else (left + width // 2, top + height // 2))
        for _ in range(turns):
            _, y, _, h = node.extents()
            if top <= y and y + h <= top + height:
                return node
            self._xdotool("mousemove", str(wheel_at[0]), str(wheel_at[1]))
            self._xdotool("click", "--repeat", "3", "--delay", "20", "5" if y + h > top + height else "4")
            time.sleep(0.15)
        raise WalkFailure(f"{node} stays outside {screen} however far it scrolls")

    def _park_pointer(self):
        # Off the window, at the screen's corner: no tool tip opens over the
        # next control to press, and nothing shows a hover it would not have.
        if not hasattr(self, "_corner"):
            width, height = subprocess.run(["xdotool", "getdisplaygeometry"], check=True, capture_output=True,
                                           text=True).stdout.split()
            self._corner = (str(int(width) - 1), str(int(height) - 1))
        self._xdotool("mousemove", *self._corner)

    def drag(self, node, start, end, steps=8):
        """Presses at start, moves in steps and lets go at end; the points are
        fractions of the element's box."""
        x1, y1 = self.point(node, *start)
        x2, y2 = self.point(node, *end)
        self._xdotool("mousemove", str(x1), str(y1))
        self._xdotool("mousedown", "1")
        for i in range(1, steps + 1):
            self._xdotool("mousemove", str(x1 + (x2 - x1) * i // steps), str(y1 + (y2 - y1) * i // steps))
        self._xdotool("mouseup", "1")
        self._park_pointer()

    def key(self, *keys):
        self._xdotool("key", "--clearmodifiers", *keys)

    def type(self, text):
        self._xdotool("type", "--delay", "20", text)

    # ----- leaving ----------------------------------------------------
    ARROW, ESCAPE, ALT_LEFT = "arrow", "Escape", "alt+Left"

    def back_arrow(self):
        """The window's own back arrow at its top: the highest button of its
        name, as the window's strip lies above every page."""
        name = self.text("gen_go_back")

        def highest(nodes):
            found = self._matches(nodes, name, BUTTON, None)
            return min(found, key=lambda n: n.extents()[1]) if found else None
        return self.wait_for("the window's back arrow", highest)

    def go_back(self, how):
        """One back request by the window's arrow, Escape or Alt+Left."""
        if how == self.ARROW:
            self.press(self.back_arrow())
        else:
            self.key(how)

    def leave(self, how, name, back_to, label=None):
        """Leaves the screen by how and waits until exactly back_to shows
        (after up to leave_tries back requests, each but the last given a
        moment only)."""
        for tries_left in range(self.leave_tries - 1, -1, -1):
            self.go_back(how)
            try:
                self.wait_screens(back_to, timeout=4 if tries_left else None)
                break
            except WalkFailure as failure:
                if not tries_left:
                    raise WalkFailure(f"{name} could not be left by {how}: {failure}") from None
        self.step(f"{label or name}-left-by-{how.replace('+', '-')}")

    def visit(self, name, open_, how, label=None, inside=None, back_to=None, subject=None):
        """From where the walk is, opens the screen by open_(), checks that
        it shows (with that subject, when one is named), runs inside() there
        and leaves it by how, back to where it was, subjects and all (or to
        back_to)."""
        before = self.identities()
        open_()
        self.wait_screen(name, subject=subject)
        self.step(label or name)
        if inside:
            inside()
        self.leave(how, name, back_to if back_to is not None else before, label)

    # ----- photos and the file dialog ---------------------------------
    # Where the repository keeps photos when the driver's folder lacks one.
    _PHOTO_FOLDERS = ("effects-core/tests/data", "cutout-engine/tests/data", "core/tests/data", "camera/tests/data")

    def largest_area(self, screen, least=300):
        """The largest unnamed area of the screen at least `least` pixels each
        way: a page's canvas, which carries no name of its own."""
        def found(nodes):
            boxes = []
            for node in nodes:
                if node.name or screen not in node.path or node.role not in ("filler", "panel", "scroll pane", "canvas"):
                    continue
                _, _, width, height = node.extents()
                if width >= least and height >= least:
                    boxes.append((width * height, node))
            return max(boxes, key=lambda b: b[0])[1] if boxes else None
        return self.wait_for(f"the canvas of {screen}", found)

    def photo(self, file_name):
        for folder in [self.photos] + [os.path.join(self.project, f) for f in self._PHOTO_FOLDERS]:
            path = os.path.join(folder, file_name)
            if folder and os.path.isfile(path):
                return path
        raise WalkFailure(f"no test photo {file_name}")

    def file_dialog(self, paths):
        """Answers the open file dialog with the photos: their names typed
        into its focused name field, then Return; waits until it has gone."""
        def dialog(nodes):
            return next((n for n in nodes if n.depth == 0 and n.role in ("dialog", "file chooser")), None)
        self.wait_for("the file dialog", dialog)
        field = self.wait_for("the file dialog's name field",
                              lambda nodes: next((n for n in nodes if n.role == "text" and n.path == []
                                                  and self._focused(n)), None))
        del field
        names = " ".join(f'"{p}"' for p in paths) if len(paths) > 1 else paths[0]
        self.type(names)
        self.key("Return")
        self.wait_for("the file dialog closed", lambda nodes: not dialog(nodes) and (nodes or True))

    @staticmethod
    def _focused(node):
        try:
            return node.accessible.get_state_set().contains(Atspi.StateType.FOCUSED)
        except GLib.Error:
            return False

    # ----- steps -------------------------------------------------------
    def elapsed(self):
        return time.monotonic() - self.started

    def alive(self):
        try:
            with open(f"/proc/{self.pid}/stat") as stat:
                state = stat.read().rsplit(")", 1)[1].split()[0]
        except OSError:
            state = "gone"
        if state in ("Z", "X", "gone"):
            raise WalkFailure("the program has exited")

    def new_warnings(self):
        """Qt warnings the program wrote since the last call."""
        if not self.stderr_path:
            return []
        with open(self.stderr_path, errors="replace") as log:
            lines = [line.rstrip("\n") for line in log
                     if _QT_WARNING.search(line) and not _NOT_A_WARNING.search(line.rstrip("\n"))]
        fresh = lines[self._warnings_seen:]
        self._warnings_seen = len(lines)
        return fresh

    def _check_screens(self, label):
        """Fails on a page or popup showing without a name a screen reader
        can say (none, or its type's), and on a control still showing after
        the page or popup it lay on has gone: a screen reader offers it with
        the pages that came after."""
        nodes = self._last_read
        for node in nodes:
            # A type's name that is no word of the language ("Editor" is one
            # in English) is a class name spoken.
            if node.screen and (not node.name.strip()
                                or (node.name == node.screen and not self.texts.is_text(node.name))):
                raise WalkFailure(f"step {label}: {node.screen} shows with no name a screen reader can say "
                                  f"(its name: {node.name!r})")
        screens = [n for n in nodes if n.screen]
        showing = {n.key() for n in screens}
        # The program's windows that hold pages; a control in no page there
        # is the window's own (its back arrow). One in a window of its own
        # (a widget without a parent, shown) belongs to the page it came with.
        holders = {n.window.key() for n in screens}
        left = {}
        for node in nodes:
            # The controls a user presses or types into, a list's items
            # among them.
            if node.role not in _NAMED_ROLES:
                continue
            if node.within:
                self._homes.setdefault(node.key(), (node.within[-1], node.path[-1], label))
            elif screens and node.window.key() not in holders:
                self._homes.setdefault(node.key(), (screens[-1].key(), screens[-1].screen, label))
            home = self._homes.get(node.key())
            if home and home[0] not in showing:
                left.setdefault(home[1:], []).append(node)
        if left:
            raise WalkFailure(f"step {label}: " + "; ".join(
                f"{len(controls)} controls of {screen} (met at step {met}), which has gone, still show: "
                + ", ".join(f"{n.role} {n.name!r}" for n in controls[:12])
                for (screen, met), controls in left.items()))

    def _check_covered(self, label):
        """Fails on a control a screen reader is offered under a network
        error bar of its page: the bar stands in the place of the content it
        lies over, drawn opaque, so what lies under it (earlier in the tree,
        inside the bar's box) is out of sight, and must be out of the tree's
        showing part too. The bar is known by its Retry button, whose parent
        is the bar's ground."""
        nodes = self._last_read
        retry = _clean(self.text("gen_retry"))
        for index, node in enumerate(nodes):
            if node.role != "push button" or _clean(node.name) != retry:
                continue
            ground = next((i for i in range(index - 1, -1, -1) if nodes[i].depth == node.depth - 1), None)
            if ground is None:
                continue
            bar = nodes[ground]
            try:
                x, y, w, h = bar.extents()
            except GLib.Error:
                continue
            if w <= 0 or h <= 0:
                continue
            covered = []
            for under in nodes[:ground]:
                if under.role not in _NAMED_ROLES or under.within != bar.within:
                    continue
                try:
                    ux, uy, uw, uh = under.extents()
                except GLib.Error:
                    continue
                if uw > 0 and uh > 0 and x <= ux and y <= uy and ux + uw <= x + w and uy + uh <= y + h:
                    covered.append(under)
            if covered:
                raise WalkFailure(f"step {label}: {len(covered)} controls under the network error bar of "
                                  f"{'/'.join(bar.path) or 'the window'} are offered as showing: "
                                  + ", ".join(f"{n.role} {n.name!r}" for n in covered[:12]))

    def _note_unnamed(self, label):
        """Remembers every control a user presses or types into, on a page
        or popup, that the tree last read showed without a name: a tile that
        shows a picture alone is named for a screen reader all the same."""
        for node in self._last_read:
            if node.role in _NAMED_ROLES and node.path and not node.name.strip():
                try:
                    box = node.extents()
                except GLib.Error:
                    continue
                key = (node.role, node.path[-1], box)
                self.unnamed.setdefault(key, label)

    def unnamed_report(self, known=()):
        """One line per control met without a name, with the step that met
        it, but for those whose (role, screen) is known; the known ones are
        counted in a last line."""
        lines, left = [], 0
        for (role, screen, box), label in sorted(self.unnamed.items(), key=lambda item: item[1]):
            if (role, screen) in known:
                left += 1
            else:
                lines.append(f"{role} at {box} in {screen} (step {label})")
        if left:
            print(f"walk: {left} controls still without a name where it is known", flush=True)
        return lines

    def _shoot(self, path):
        # The shot is taken while the walk reads the tree for its next
        # input; every input waits for it first.
        self.finish_shots()
        self._shooting = subprocess.Popen(["import", "-window", "root", path])

    def finish_shots(self):
        if self._shooting is not None:
            if self._shooting.wait() != 0:
                raise WalkFailure(f"a screenshot failed: {' '.join(self._shooting.args)}")
            self._shooting = None

    # ----- the program's end and start ---------------------------------
    def _ask_drive(self, request):
        """One request to the drive, which holds the program as its child
        (tests/drive/drive.sh), and its answer's words."""
        requests = os.environ.get("DRIVE_REQUESTS")
        answers = os.environ.get("DRIVE_ANSWERS")
        if not requests or not answers:
            raise WalkFailure("the drive takes no requests: run the scenario with tests/drive/drive.sh")
        os.write(int(requests), f"{request}\n".encode())
        answer = b""
        while not answer.endswith(b"\n"):
            chunk = os.read(int(answers), 256)
            if not chunk:
                raise WalkFailure(f"the drive did not answer {request}")
            answer += chunk
        return answer.decode().split()

    def program_state(self):
        """None while the program runs; once it has gone by itself, its exit
        status (awaited by the drive, so that start() may follow)."""
        state = self._ask_drive("program_state")
        return None if state[0] == "running" else int(state[1])

    def start(self):
        """Starts the program again on the same home once it has gone."""
        started = self._ask_drive("program_start")
        if started[0] != "started":
            raise WalkFailure("the program did not show its window again")
        self.pid = int(started[1])
        self.app = self._find_application()
        # The new copy numbers its tree afresh: a place met in the last copy
        # may now hold another control of another page.
        self._homes = {}

    def restart(self):
        """The program ended as the system ends it (SIGTERM), its exit awaited,
        and started again on the same home; the walk follows the new copy."""
        self.finish_shots()  # the last step's shot is of this copy's window
        ended = self._ask_drive("program_end")
        if ended[0] != "ended":
            raise WalkFailure("the program could not be ended: it had gone")
        self.start()
        return int(ended[1])

    def step(self, label):
        """Ends a step: the program is alive, wrote no new Qt warning, and a
        shot of the screen is kept."""
        self.steps += 1
        self.alive()
        if self.shots:
            self._shoot(os.path.join(self.shots, f"{self.steps:03d}-{label}.png"))
        self._note_unnamed(label)
        self._check_screens(label)
        self._check_covered(label)
        fresh = self.new_warnings()
        if fresh:
            raise WalkFailure(f"step {label}: Qt warnings: " + " | ".join(fresh))
        print(f"{self.elapsed():7.1f} s  {self.steps:3d} {label}", flush=True)


def run(body, **options):
    """Runs a scenario's body(walk) on a new Walk and answers the scenario's
    exit status: 1 with the failure on stderr, else 0 with the steps taken."""
    w = Walk(**options)
    try:
        body(w)
        w.finish_shots()
    except WalkFailure as failure:
        print(f"walk: {failure}", file=sys.stderr)
        return 1
    print(f"walk: {w.steps} steps in {w.elapsed():.0f} s")
    return 0


def every_page():
    """The every-page walk (tests/drive/every-page.py) as a module, for the
    scenarios that reuse its steps: the create panel, the photo chooser,
    signing in."""
    path = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "every-page.py")
    spec = importlib.util.spec_from_file_location("every_page", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module
