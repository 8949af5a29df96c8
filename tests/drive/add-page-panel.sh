# drive: -s 1280x800 -f offline
# The add page's own panel, for tests/drive/drive.sh -s 1280x800 (run from
# the project folder): home, plus, Edit, the gallery dialog, the editor's Lens
# flare button and its first flare, then on the add page its Add button, the
# panel's Lens flare and another flare from the chooser, and Done back in the
# editor with both flares in the picture. Each control is found in the
# accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
photo=$photos/coffee.png
[[ -r $photo ]] || photo=$project/core/tests/data/coffee.png
open_editor "$photo"
press gen_lensFlare --in Editor
expect_page LensFlareChooser
press %0 --in LensFlareChooser            # the first flare
expect_page AddPage
shot 01-addpage-one-flare
press btn_add_people --in AddPage         # the add page's Add button
expect gen_lensFlare --in AddPage
shot 02-panel
press gen_lensFlare --in AddPage          # the panel's Lens flare
expect_page LensFlareChooser
shot 03-flare-chooser
press %0 --nth 1 --in LensFlareChooser    # another flare
expect_page AddPage
expect_gone gen_lensFlare --in AddPage    # the panel closed
shot 04-addpage-two-flares
press gen_done --in AddPage
expect_page Editor
expect gen_undo --in Editor
shot 05-editor-with-flares
