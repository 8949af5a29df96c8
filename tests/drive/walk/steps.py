#!/usr/bin/env python3
"""One step of a shell drive scenario, through the program's accessibility
tree: tests/drive/walk/steps.sh calls it for each check and each input, so
that a scenario presses a control where it is drawn and fails on a page it
did not expect, as a walk does.

    steps.py pages NAME...               waits until exactly these pages and popups show,
                                         outermost first; NAME=SUBJECT one that shows
                                         that subject (two pages of a kind told apart)
    steps.py page NAME                   waits until the page or popup NAME is among them
    steps.py see [OPTIONS] TARGET        waits until the control shows
    steps.py gone [OPTIONS] TARGET       waits until no such control shows (for "%N":
                                         until the list shows without that item)
    steps.py press [OPTIONS] TARGET      clicks the control at its own place on screen
    steps.py act [OPTIONS] TARGET        does the control's press action, as a screen reader
                                         does, without the pointer
    steps.py drag [OPTIONS] TARGET FX,FY FX,FY [FX,FY...]
                                         presses at the first point of the control's box,
                                         moves (through the others) and lets go at the last
    steps.py wheel [OPTIONS] TARGET up|down [TURNS]
                                         the mouse wheel over the control
    steps.py files PATH...               answers the open file dialog with the files
    steps.py pixel [OPTIONS] TARGET      prints the screen's colour as "R G B" at the
                                         control's point (--at)
    steps.py box [OPTIONS] TARGET        prints the control's box on the screen as "X Y W H"
    steps.py colour [OPTIONS] TARGET "R G B"
                                         waits until the screen shows that colour at the
                                         control's point (each channel within --near, 12)
    steps.py dump [SCREEN]               prints what shows (inside SCREEN), for writing a
                                         scenario

TARGET is a text-table key (the control's text in the walk's language),
"=NAME" for an accessible name as it stands ("=Starter", a contest's title),
"@ROLE" for the first showing control of that role ("@slider"),
"%N" for the first item of the screen's Nth list (in the tree's order, -1 the
last) that lies wholly inside the list (--nth picks another), or "#SCREEN"
for the screen's largest unnamed area (its canvas); --in names the screen. OPTIONS:
--in SCREEN (inside that page or popup), --role ROLE (again for more; the
roles a user presses by default, any role for see and gone), --at FX,FY
(the point as fractions of the box, 0.5,0.5 by default), --prefix (a name
that begins so, "Comments 12"), --suffix (one that ends so, "2 Followers"), --button N, --nth N (the Nth match in the
tree's order, from 0; the topmost by default), --checked (see: a radio
button, check box or toggle that is on; gone: one that shows and is off), --off (see: a
control that shows but takes no input, the shop's Installed; gone: one that shows and
takes input), --value TEXT (see: a text field that holds TEXT), --timeout S.

The environment names the program as for a walk (DRIVE_PID, DRIVE_PROJECT,
DRIVE_STDERR; WALK_LANGUAGE). A failure prints what was on screen and exits 1.
"""

import argparse
import os
import subprocess
import sys
import warnings

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from walk import BUTTON, Walk, WalkFailure, every_page  # noqa: E402
from gi.repository import Atspi, GLib  # noqa: E402  (walk has required its version)


def fractions(text):
    fx, _, fy = text.partition(",")
    return float(fx), float(fy)


def parse(argv):
    parser = argparse.ArgumentParser(prog="steps.py", add_help=False)
    parser.add_argument("command", choices=("pages", "page", "see", "gone", "press", "act", "drag", "wheel", "files", "dump",
                                            "pixel", "colour", "box"))
    parser.add_argument("--in", dest="within")
    parser.add_argument("--role", action="append", dest="roles")
    parser.add_argument("--at", type=fractions, default=(0.5, 0.5))
    parser.add_argument("--prefix", action="store_true")
    parser.add_argument("--suffix", action="store_true")
    parser.add_argument("--button", type=int, default=1)
    parser.add_argument("--nth", type=int)
    parser.add_argument("--checked", action="store_true")
    parser.add_argument("--off", action="store_true")
    parser.add_argument("--timeout", type=float, default=20.0)
    parser.add_argument("--near", type=int, default=12)
    parser.add_argument("--value")
    parser.add_argument("rest", nargs="*")
    return parser.parse_intermixed_args(argv)


class Steps:
    def __init__(self, options):
        self.options = options
        # The pages and popups the every-page walk meets count as screens,
        # so that a failure names the page that showed ("Perspective" is a
        # text too), and so do those the step names.
        screens = set(every_page().SCREENS)
        if options.command in ("pages", "page"):
            screens.update(n.split("=", 1)[0] for n in options.rest)
        if options.within:
            screens.add(options.within)
        screens.update(target[1:] for target in options.rest[:1] if target.startswith("^"))
        self.w = Walk(timeout=options.timeout, screens=screens)

    def describe(self, target):
        where = f" in {self.options.within}" if self.options.within else ""
        return f"{target!r}{where}"

    def find(self, target, any_role=False):
        """Waits for the control TARGET names and answers it."""
        w, o = self.w, self.options
        if target.startswith("#"):
            return self.canvas(target[1:])
        if target.startswith("^"):
            return self.screen(target[1:])
        if target.startswith("%"):
            return w.wait_for(self.describe(target), self.whole_item(int(target[1:])))
        if target.startswith("@"):
            role = target[1:]

            def first(nodes):
                found = [n for n in nodes if n.role == role and (o.within is None or o.within in n.path)
                         and self._has_room(n)]
                return self._pick(found)
            return w.wait_for(self.describe(target), first)
        name = target[1:] if target.startswith("=") else w.text(target)
        roles = tuple(o.roles) if o.roles else (None if any_role else BUTTON)
        if o.suffix:
            wanted = " " + name.casefold()
            return w.wait_for(self.describe(target), lambda nodes: self._pick(
                [n for n in nodes if n.name.casefold().endswith(wanted) and (roles is None or n.role in roles)
                 and (o.within is None or o.within in n.path) and self._has_room(n)]))
        if o.off:
            return w.wait_for(f"{self.describe(target)} off", lambda nodes: self._pick(
                [n for n in w._matches(nodes, name, roles, o.within, o.prefix) if self._has_room(n) and self._off(n)]))
        if o.nth is None:
            return w.wait(name, roles, o.within, prefix=o.prefix)
        return w.wait_for(self.describe(target),
                          lambda nodes: self._pick([n for n in w._matches(nodes, name, roles, o.within, o.prefix)
                                                    if self._has_room(n)]))

    def whole_item(self, which):
        """A test of what shows that answers the item "%WHICH" names (the
        --nth one of those wholly inside the screen's WHICHth list), None
        where the list shows without it, and False where the list does not
        show (or went while being read)."""
        w, o = self.w, self.options

        def inside(nodes):
            try:
                return first_inside(nodes)
            except GLib.Error:  # gone while being read
                return False

        def first_inside(nodes):
            lists = [n for n in nodes if n.role == "list" and o.within in n.path]
            if not -len(lists) <= which < len(lists):
                return False
            left, top, width, height = lists[which].extents()
            found = []
            for node in w.items(nodes, o.within, which):
                x, y, item_width, item_height = node.extents()
                if (item_width > 0 and item_height > 0 and left <= x and x + item_width <= left + width
                        and top <= y and y + item_height <= top + height):
                    found.append(node)
            index = o.nth or 0
            return found[index] if index < len(found) else None
        return inside

    def screen(self, screen):
        """The page or popup of the type SCREEN itself, the topmost where
        several show: in a drive program, which names no page for a screen
        reader, what a press on the page as a whole takes."""
        return self.w.wait_for(f"the screen {screen}", lambda nodes: next(
            (n for n in reversed(nodes) if n.screen == screen), None))

    def canvas(self, screen):
        """The screen's largest unnamed area, smaller than the screen itself
        (the frames that hold its whole content are no canvas)."""
        w = self.w

        def found(nodes):
            try:
                own = next(n for n in nodes if n.screen == screen).extents()
                boxes = []
                for node in nodes:
                    if node.name or screen not in node.path or node.role not in ("filler", "panel", "canvas"):
                        continue
                    box = node.extents()
                    if box != own and box[2] >= 150 and box[3] >= 150:
                        boxes.append((box[2] * box[3], node))
            except (GLib.Error, StopIteration):
                return None
            return max(boxes, key=lambda b: b[0])[1] if boxes else None
        return w.wait_for(f"the canvas of {screen}", found)

    def path(self, node, points):
        """Presses at the first point, moves through the others in small
        steps, as a hand outlines something, and lets go at the last."""
        w = self.w
        screen = [w.point(node, *p) for p in points]
        w._xdotool("mousemove", *map(str, screen[0]))
        w._xdotool("mousedown", "1")
        for (x1, y1), (x2, y2) in zip(screen, screen[1:]):
            for i in range(1, 5):
                w._xdotool("mousemove", str(x1 + (x2 - x1) * i // 4), str(y1 + (y2 - y1) * i // 4))
        w._xdotool("mouseup", "1")
        w._park_pointer()

    def act(self, node):
        """Does the control's press action (or its only one) through the
        tree, as a screen reader does for its user."""
        self.w.finish_shots()
        try:
            action = node.accessible  # it answers the action interface itself
            with warnings.catch_warnings():  # the only way this libatspi names an action
                warnings.simplefilter("ignore", DeprecationWarning)
                names = [Atspi.Action.get_action_name(action, i) for i in range(Atspi.Action.get_n_actions(action))]
        except GLib.Error as error:
            raise WalkFailure(f"{node} gone before its action: {error}")
        if not names:
            raise WalkFailure(f"{node} offers no action")
        folded = [name.casefold() for name in names]
        index = folded.index("press") if "press" in folded else 0 if len(names) == 1 else None
        if index is None:
            raise WalkFailure(f"{node} offers no press, only {names}")
        if not Atspi.Action.do_action(action, index):
            raise WalkFailure(f"{node} refused its action {names[index]!r}")

    def pixel(self, node):
        """The screen's colour at the node's point (--at) as (R, G, B): what
        the user sees there, whatever draws it."""
        x, y = self.w.point(node, *self.options.at)
        answer = subprocess.run(["import", "-window", "root", "-crop", f"1x1+{x}+{y}", "+repage", "-depth", "8",
                                 "-format", "%[fx:int(255*r+.5)] %[fx:int(255*g+.5)] %[fx:int(255*b+.5)]", "info:"],
                                capture_output=True, text=True, check=True)
        return tuple(int(v) for v in answer.stdout.split())

    def _pick(self, found):
        if not found:
            return None
        index = -1 if self.options.nth is None else self.options.nth
        return found[index] if -len(found) <= index < len(found) else None

    @staticmethod
    def _checked(node):
        try:
            return node.accessible.get_state_set().contains(Atspi.StateType.CHECKED)
        except GLib.Error:
            return False

    @staticmethod
    def _value(node):
        """The text a text field holds."""
        try:
            text = node.accessible.get_text_iface()
            return Atspi.Text.get_text(text, 0, Atspi.Text.get_character_count(text)) if text else None
        except GLib.Error:
            return None

    @staticmethod
    def _off(node):
        try:
            return not node.accessible.get_state_set().contains(Atspi.StateType.ENABLED)
        except GLib.Error:
            return False

    @staticmethod
    def _has_room(node):
        try:
            _, _, width, height = node.extents()
        except GLib.Error:  # gone while being read
            return False
        return width > 0 and height > 0

    def run(self):
        w, o, rest = self.w, self.options, self.options.rest
        if o.command == "pages":
            w.wait_screens([tuple(n.split("=", 1)) if "=" in n else n for n in rest])
        elif o.command == "page":
            w.wait_screen(rest[0])
        elif o.command == "see":
            node = self.find(rest[0], any_role=True)
            if o.checked:
                w.wait_for(f"{self.describe(rest[0])} checked", lambda nodes: self._checked(node))
            if o.value is not None:
                w.wait_for(f"{self.describe(rest[0])} holding {o.value!r} (it holds {self._value(node)!r})",
                           lambda nodes: self._value(node) == o.value)
        elif o.command == "gone" and o.off:
            o.off = False  # the control as it shows, then until it takes input
            node = self.find(rest[0], any_role=True)
            w.wait_for(f"{self.describe(rest[0])} taking input", lambda nodes: not self._off(node))
        elif o.command == "gone" and o.checked:
            node = self.find(rest[0], any_role=True)
            w.wait_for(f"{self.describe(rest[0])} not checked", lambda nodes: not self._checked(node))
        elif o.command == "gone":
            if rest[0].startswith("%"):
                item = self.whole_item(int(rest[0][1:]))
                w.wait_for(f"{self.describe(rest[0])} gone", lambda nodes: item(nodes) is None)  # the list, without it
            elif rest[0].startswith("@"):
                role = rest[0][1:]
                w.wait_for(f"{self.describe(rest[0])} gone", lambda nodes: not any(
                    n.role == role and (o.within is None or o.within in n.path) for n in nodes) and (nodes or True))
            else:
                name = rest[0][1:] if rest[0].startswith("=") else w.text(rest[0])
                w.wait_absent(name, tuple(o.roles) if o.roles else None, o.within)
        elif o.command == "press":
            node = self.find(rest[0])
            w.press(node, fx=o.at[0], fy=o.at[1], button=o.button)
        elif o.command == "act":
            self.act(self.find(rest[0]))
        elif o.command == "drag":
            node = self.find(rest[0], any_role=True)
            points = [fractions(p) for p in rest[1:]]
            if len(points) == 2:
                w.drag(node, points[0], points[1])
            else:
                self.path(node, points)
        elif o.command == "wheel":
            w.wheel(self.find(rest[0], any_role=True), rest[1], rest[2] if len(rest) > 2 else 1, *o.at)
        elif o.command == "files":
            w.file_dialog(rest)
        elif o.command == "dump":
            print(w.dump(rest[0] if rest else None))
        elif o.command == "box":
            print(*self.find(rest[0], any_role=True).extents())
        elif o.command == "pixel":
            print(*self.pixel(self.find(rest[0], any_role=True)))
        elif o.command == "colour":
            node = self.find(rest[0], any_role=True)
            wanted = tuple(int(v) for v in rest[1].split())
            seen = []

            def shows(nodes):
                seen[:] = [self.pixel(node)]
                return all(abs(a - b) <= o.near for a, b in zip(seen[0], wanted))
            try:
                w.wait_for(f"the colour {rest[1]} at {o.at} of {self.describe(rest[0])}", shows)
            except WalkFailure as failure:
                raise WalkFailure(f"{failure} (it showed {' '.join(map(str, seen[0])) if seen else 'nothing'})")
        w.finish_shots()


def main(argv):
    options = parse(argv)
    try:
        Steps(options).run()
    except (WalkFailure, KeyError) as failure:
        print(f"step {options.command} {' '.join(options.rest)}: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
