#!/usr/bin/env python3
"""The control that holds the keyboard's focus, read from the program's
accessibility tree, for a drive scenario (tests/drive/walk/steps.sh's
environment):

    focus.py [--in SCREEN] [--after LINE] [LABEL]

prints one line, "LABEL: ROLE 'NAME' in SCREEN/SCREEN...", with "(out of
sight)" when the control, or anything it lies in, is not showing (a page
under a popup); "no focus" when no control holds it. With --in SCREEN it
fails unless the control lies in that page or popup, innermost, and shows:
a Tab that lands under a popup, or leaves it, ends the scenario. With
--after LINE (what it printed for the press before) it waits, up to two
seconds, for the focus to move from there: a key is taken after the read
that follows it has been answered.
"""

import os
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from walk import Walk, WalkFailure, _SCREEN_ROLES, Atspi, GLib  # noqa: E402


# A view's current item says it is focused whether or not the view holds the
# focus: it counts only inside a focused view.
_ITEM_ROLES = ("list item", "table cell", "tree item")


def focused(walk):
    """(role, name, screens, showing) of the focused control, or None. The
    whole tree is read, the parts that do not show with it: a control out of
    sight can hold the focus too."""
    found = focused_element(walk)
    return found[1:] if found else None


def focused_element(walk):
    """As focused(), with the control's element first: (element, role, name,
    screens, showing)."""
    def current_item(accessible, path, showing):
        try:
            for index in range(accessible.get_child_count()):
                child = accessible.get_child_at_index(index)
                if child is not None and (child.get_role_name() or "") in _ITEM_ROLES \
                        and child.get_state_set().contains(Atspi.StateType.FOCUSED):
                    return child, child.get_role_name(), child.get_name() or "", path, showing
        except GLib.Error:
            pass
        return None

    def visit(accessible, depth, path, showing):
        try:
            states = accessible.get_state_set()
            role = accessible.get_role_name() or ""
            described = accessible.get_description() or "" if depth > 0 and role in _SCREEN_ROLES else ""
            count = accessible.get_child_count()
        except GLib.Error:
            return None
        showing = showing and states.contains(Atspi.StateType.SHOWING)
        if walk._is_screen_type(described):
            path = path + [described]
        if depth > 0 and role not in _ITEM_ROLES and states.contains(Atspi.StateType.FOCUSED):
            try:
                return current_item(accessible, path, showing) or (accessible, role, accessible.get_name() or "",
                                                                   path, showing)
            except GLib.Error:
                return None
        for index in range(count):
            try:
                child = accessible.get_child_at_index(index)
            except GLib.Error:
                continue
            if child is not None:
                found = visit(child, depth + 1, path, showing)
                if found:
                    return found
        return None

    for index in range(walk.app.get_child_count()):
        try:
            window = walk.app.get_child_at_index(index)
        except GLib.Error:
            continue
        if window is not None:
            found = visit(window, 0, [], True)
            if found:
                return found
    return None


def describe(found):
    if not found:
        return "no focus"
    role, name, path, showing = found
    return f"{role} '{name}' in {'/'.join(path) or 'the window'}{'' if showing else ' (out of sight)'}"


def main(argv):
    screen = None
    before = None
    while len(argv) >= 2 and argv[0] in ("--in", "--after"):
        if argv[0] == "--in":
            screen = argv[1]
        else:
            before = argv[1].split(": ", 1)[-1]
        argv = argv[2:]
    label = " ".join(argv) or "focus"
    walk = Walk()
    found = focused(walk)
    deadline = time.monotonic() + 2.0
    # A focus that stays is the only control in reach.
    while before is not None and describe(found) == before and time.monotonic() < deadline:
        time.sleep(0.1)
        found = focused(walk)
    print(f"{label}: {describe(found)}")
    if not found:
        return 1 if screen else 0
    _, _, path, showing = found
    if screen and (not path or path[-1] != screen or not showing):
        print(f"{label}: the focus is not in {screen}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except WalkFailure as failure:
        print(f"focus: {failure}", file=sys.stderr)
        sys.exit(1)
