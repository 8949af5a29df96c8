#!/usr/bin/env python3
# drive: -W -f offline -s 1280x800
"""Pictures that cannot be read, on both ways in, through the program's
accessibility tree (tests/drive/walk/):

    tests/drive/drive.sh -o SHOTS tests/drive/hostile-pictures.py

Makes a table of hostile files in a folder of its own (an empty JPEG, text
named .jpg, a PNG whose header says 65535 x 65535, a TIFF, a PNG cut in
half, a JPEG cut short) and opens each from the photo chooser (the create
panel's Edit, the gallery, the file dialog) and from the command line (a
second copy of the program handed the file): each says why in the same
words on both ways, and the cut-short JPEG opens in the editor as far as it
goes with a note, and its Effects page shows it. A missing file and a folder are said at once from the
command line. It fails on a crash, a Qt warning, a message that does not
come, or a page that does not come or go as a user expects.
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

# The walk leaves no compiled files in the repository.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "walk"))
from walk import run, every_page  # noqa: E402

every = every_page()
HOME = every.HOME
CHOOSER = "ChoosePicNew"


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png(width, height, rows):
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def hostile_files(folder, photos):
    """name -> (bytes, text key of the reason, values put into it)."""
    small = png(64, 64, b"".join(b"\0" + bytes([200, 40, 40]) * 64 for _ in range(64)))
    with open(os.path.join(photos, "rocket.jpg"), "rb") as photo:
        jpeg = photo.read()
    files = {
        "empty.jpg": (b"", "picture_is_empty", []),
        "words.jpg": (b"a shopping list: eggs, flour, milk\n", "picture_not_a_picture", []),
        "huge.png": (png(65535, 65535, b"\0" * 16), "picture_too_large", ["65535 \u00d7 65535"]),
        "scan.tif": (b"II*\0\x08\0\0\0" + b"\0" * 64, "picture_format_not_read", ["TIFF"]),
        "half.png": (small[: len(small) // 2], "picture_damaged", []),
        "cut.jpg": (jpeg[: len(jpeg) * 3 // 5], "picture_cut_short", []),
    }
    for name, (data, _, _) in files.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)
    return files


def reason(w, key, name, values):
    text = w.text(key)
    if values:
        return text.replace("%1$s", name).replace("%2$s", values[0])
    return text.replace("%s", name)


def program_environment():
    """The running program's executable and the homes it was started with,
    so that a second copy hands its file to it as a file manager's would."""
    pid = os.environ["DRIVE_PID"]
    exe = os.readlink(f"/proc/{pid}/exe")
    with open(f"/proc/{pid}/environ", "rb") as environ:
        entries = dict(e.split(b"=", 1) for e in environ.read().split(b"\0") if b"=" in e)
    env = dict(os.environ)
    for name in (b"HOME", b"QUORBEL_HOME", b"XDG_RUNTIME_DIR"):
        if name in entries:
            env[name.decode()] = entries[name].decode()
    return exe, env


def hand_over(path):
    exe, env = program_environment()
    subprocess.run([exe, path], env=env, check=True, timeout=30,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def leave_editor(w):
    """The window's back arrow; the create panel the editor was opened from
    may still be open, and its button closes it."""
    w.press(w.back_arrow())
    w.wait_for("the home page", lambda nodes: w.screens(nodes) in (HOME, HOME + [every.PANEL]) or None)
    every.close_panel(w)
    w.wait_screens(HOME)


def from_chooser(w, path, message, label):
    every.open_panel(w)
    w.press(w.text("gen_edit"), within=every.PANEL)
    w.wait_screens(HOME + [every.PANEL, CHOOSER])
    w.press(w.text("tooltip_select_photo_source"), within=CHOOSER)
    w.press(w.wait(w.text("button_choose_from_gallery"), roles=("list item",), within=CHOOSER))
    w.file_dialog([path])
    w.wait(message, roles=("label",))
    w.step(label)


def body(w):
    folder = tempfile.mkdtemp(prefix="quorbel-hostile-")
    try:
        files = hostile_files(folder, w.photos)
        w.wait_screens(HOME)
        for name, (_, key, values) in files.items():
            path = os.path.join(folder, name)
            message = reason(w, key, name, values)
            stem = os.path.splitext(name)[0]
            from_chooser(w, path, message, f"chooser-{stem}")
            if key == "picture_cut_short":
                # Opened as far as it goes: the editor shows it.
                w.wait_screens(["Editor"])
                w.wait_absent(message, roles=("label",))
                w.step("chooser-cut-editor")
                leave_editor(w)
            else:
                # The chooser stays open; Escape leaves it for the create
                # panel, which its button closes.
                w.wait_absent(message, roles=("label",))
                w.wait_screens(HOME + [every.PANEL, CHOOSER])
                w.key("Escape")
                w.wait_screens(HOME + [every.PANEL])
                every.close_panel(w)

            hand_over(path)
            w.wait(message, roles=("label",))
            w.step(f"command-line-{stem}")
            w.wait_absent(message, roles=("label",))
            if key == "picture_cut_short":
                w.wait_screens(["Editor"])
                w.step("command-line-cut-editor")
                # The tools read the whole copy the editor made of it.
                w.press(w.text("effects"), within="Editor")
                w.wait_screens(["Effect"])
                time.sleep(2)
                w.step("command-line-cut-effects")
                w.press(w.back_arrow())
                w.wait_screens(["Editor"])
                leave_editor(w)
            else:
                w.wait_screens(HOME)

        # What is not a file is said at once, before any page opens.
        for name, key in (("nowhere.jpg", "picture_not_found"), ("a folder", "picture_is_folder")):
            path = os.path.join(folder, name)
            if key == "picture_is_folder":
                os.mkdir(path)
            message = reason(w, key, name, [])
            hand_over(path)
            w.wait(message, roles=("label",))
            w.step("command-line-" + name.replace(" ", "-").split(".")[0])
            w.wait_absent(message, roles=("label",))
            w.wait_screens(HOME)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(run(body, screens=every.SCREENS | {CHOOSER, "Editor", "Effect"}))
