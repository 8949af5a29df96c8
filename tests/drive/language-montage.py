#!/usr/bin/env python3
# drive: -s 1280x800 -W -k
"""The pages to compare across languages, reached by their buttons as in the
every-page walk (every-page.py), one shot each: home, the editor, its crop
tool, the shop, the signed-in profile and settings, in the program's
language, which the walk speaks too:

    tests/drive/drive.sh -L ko -o SHOTS tests/drive/language-montage.py
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "walk"))
from walk import Walk, every_page, run  # noqa: E402

every = every_page()


def walk_pages(w):
    w.wait_screens(every.HOME)
    w.step("home")
    every.open_editor(w, "coffee.png")

    def crop():
        w.press(w.text("tools"), within="Editor")
        w.press(w.text("gen_crop"), within="Editor")
    w.visit("CropPage", crop, Walk.ARROW, label="tool-crop")
    w.visit("ShopPage", lambda: w.press(w.text("gen_shop"), within="Editor"), Walk.ARROW, label="shop")
    w.leave(Walk.ARROW, "Editor", every.HOME + [every.PANEL], label="editor")
    every.close_panel(w)
    every.sign_in(w)
    w.visit("SettingsPage", lambda: w.press(w.text("button_settings"), within="HomePage"), Walk.ARROW,
            label="settings")


if __name__ == "__main__":
    sys.exit(run(walk_pages, screens=every.SCREENS))
