# drive: -s 1280x800 -f offline
# A grid collage for scripts/screenshots.sh, for tests/drive/drive.sh
# -s 1280x800 (run from the project folder): home, plus, Collage, Grid, four
# photos typed into the gallery dialog, the first four-cell template, the
# collage editor.
# Each control is found in the accessibility tree and each step checks the
# pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
[[ -r $photos/coffee.png ]] || photos=$project/core/tests/data
panel=(HomePage ActionableExplorePage HomeChooserPanel)
expect_page HomePage ActionableExplorePage
press gen_create --in HomePage
expect_page "${panel[@]}"
press gen_collage --in HomeChooserPanel
press collage_grid_text --in HomeChooserPanel
expect_page "${panel[@]}" ChoosePicNew
press tooltip_select_photo_source --in ChoosePicNew
expect button_choose_from_gallery --role "list item" --in ChoosePicNew
shot chooser-sources
press button_choose_from_gallery --role "list item" --in ChoosePicNew
choose_files "$photos/coffee.png" "$photos/brick.png" "$photos/grass.png" "$photos/motorcycle_left.png"
expect %-2 --nth 3 --in ChoosePicNew     # the four photos chosen
shot templates
press %-1 --in ChoosePicNew              # the first template
expect_page CollageEditor
shot collage
