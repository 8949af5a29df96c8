# drive: -s 1280x800 -f offline -- @photos/coffee.png
# Square fit's pattern and photo backgrounds, for tests/drive/drive.sh
# (run from the project folder) at 1280x800, the editor opened on a photo:
# Tools, Square fit, the pattern tab, a pattern, the blur tab again, Change
# photo, the gallery dialog with another photo, Done back in the editor.
# Each control is found in the accessibility tree and each step checks the
# pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
expect_page Editor
press tools --in Editor
press square_fit --in Editor
expect_page SquareFit
shot 11-square
press category_pattern --role "radio button" --in SquareFit --at 0.2,0.5
expect category_pattern --role "radio button" --in SquareFit --checked
shot 12-pattern-tab
press %-1 --nth 7 --in SquareFit         # a pattern
expect_page SquareFit
shot 13-pattern-chosen
press square_fit_btn_blur --role "radio button" --in SquareFit --at 0.2,0.5
expect square_fit_change_photo --in SquareFit
shot 14-blur-again
press square_fit_change_photo --in SquareFit
expect_page SquareFit ChoosePicNew
shot 15-chooser
press tooltip_select_photo_source --in ChoosePicNew
expect button_choose_from_gallery --role "list item" --in ChoosePicNew
shot 16-sources
press button_choose_from_gallery --role "list item" --in ChoosePicNew
choose_files "$photos/grass.png"
expect_page SquareFit
shot 17-photo-background
press gen_done --in SquareFit
expect_page Editor
expect gen_undo --in Editor
shot 18-editor-done
