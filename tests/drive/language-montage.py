#!/usr/bin/env python3
# drive: -s 1280x800 -W
"""The pages to compare across languages, reached by their buttons as in the
every-page walk (every-page.py), one shot each: home, the editor, its crop
tool, the shop, the signed-in profile and settings. The language is the
program's (LANGUAGE) and the walk's (WALK_LANGUAGE):

    LANGUAGE=ko WALK_LANGUAGE=ko tests/drive/drive.sh -o SHOTS tests/drive/language-montage.py
"""

import importlib.util
import os
import sys

sys.dont_write_bytecode = True
here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "walk"))
from walk import Walk, WalkFailure  # noqa: E402

spec = importlib.util.spec_from_file_location("every_page", os.path.join(here, "every-page.py"))
every = importlib.util.module_from_spec(spec)
spec.loader.exec_module(every)


def main():
    w = Walk(screens=every.SCREENS)
    try:
        w.wait_screens(every.HOME)
        w.step("home")
        every.open_panel(w)
        w.press(w.text("gen_edit"), within=every.PANEL)
        w.wait_screens(every.HOME + [every.PANEL, "ChoosePicNew"])
        every.choose_from_gallery(w, ["coffee.png"])
        w.wait_screens(["Editor"])
        w.step("editor")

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
    except WalkFailure as failure:
        print(f"walk: {failure}", file=sys.stderr)
        return 1
    print(f"walk: {w.steps} steps in {w.elapsed():.0f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
