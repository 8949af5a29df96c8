# drive: -f offline
# The grid collage road for tests/drive/drive.sh (run from the project
# folder with QUORBEL_ASSETS=$PWD/assets): home, plus, Collage, Grid, four
# pictures chosen in the gallery dialog (their strip above the templates),
# the first template, the collage editor with its layout lists, a layout of
# the 4:3 category, the border panel with its radius dragged, a photo
# selected, a tap beside the collage that ends the selection, a pattern
# behind the cells, Done. Each control is found by its name in the
# accessibility tree and each step checks the page it leads to
# (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
home=(HomePage ActionableExplorePage)
panel=("${home[@]}" HomeChooserPanel)
expect_page "${home[@]}"
shot c01-home
press gen_create --in HomePage
expect_page "${panel[@]}"
shot c02-create
press gen_collage --in HomeChooserPanel
expect collage_grid_text --in HomeChooserPanel
shot c03-collage-kinds
press collage_grid_text --in HomeChooserPanel
expect_page "${panel[@]}" ChoosePicNew
shot c04-chooser
choose_from_gallery "$photos/coffee.png" "$photos/brick.png" "$photos/grass.png" "$photos/motorcycle_left.png"
expect %-2 --nth 3 --in ChoosePicNew     # the four photos chosen, in the strip above the templates
shot c05-templates
press %-1 --in ChoosePicNew              # the first template
expect_page CollageEditor
shot c06-collage-editor
press "=4:3" --role "list item" --in CollageEditor
expect "=4:3" --role "list item" --in CollageEditor
shot c06a-landscape-layouts
press %1 --nth 2 --in CollageEditor      # a layout of that category
expect_page CollageEditor
shot c06b-landscape-layout
press gen_border --in CollageEditor
expect txt_radius --role slider --in CollageEditor
shot c06c-border-panel
drag_on txt_radius --role slider --in CollageEditor 0.005,0.5 0.6,0.5   # the radius up to about 30
press "#CollageEditor" --at 0.3,0.3         # a photo of the collage selected
expect_page CollageEditor
shot c07-radius-selected
press "#CollageEditor" --at 0.005,0.5       # beside the collage: no cell stays selected
expect_page CollageEditor
shot c07a-tap-beside
press category_pattern --in CollageEditor
expect "=Blue stripes" --role "list item" --in CollageEditor
plain=$(pixel_on "#CollageEditor" --at 0.5,0.02)   # the white border above the cells
press "=Blue stripes" --role "list item" --in CollageEditor
striped=$(pixel_on "#CollageEditor" --at 0.5,0.02)
[[ $striped != "$plain" ]] || { echo "the border stayed $plain under the pattern"; exit 1; }
shot c07b-pattern-background
press gen_done --in CollageEditor
expect_page Editor
shot c08-editor-with-collage
