# drive: -f offline
# The grid collage road for tests/drive/drive.sh (run from the project
# folder with QUORBEL_ASSETS=$PWD/assets): home, plus, Collage, Grid, four
# pictures typed into the gallery dialog (their strip above the templates),
# a four-cell template, the collage
# editor with its layout lists, a 4:3 layout of six cells, the border panel,
# a photo selected, a tap beside the collage that ends the selection, Done.
# shellcheck shell=bash disable=SC2154
pause 2
shot c01-home
click 639 775            # the plus button
pause 1
shot c02-create
click 639 712            # Collage
pause 1
shot c03-collage-kinds
click 639 712            # Grid
pause 2
shot c04-chooser
click 443 85             # the header "Recent" opens the source list
pause 1
click 502 397            # Choose From Gallery
pause 2
type "\"$photos/coffee.png\" \"$photos/brick.png\" \"$photos/grass.png\" \"$photos/motorcycle_left.png\""
key Return
pause 5
alive
shot c05-templates
click 499 665            # the first four-cell template
pause 4
alive
shot c06-collage-editor
click 50 635             # the 4:3 category
pause 2
shot c06a-landscape-layouts
click 600 720            # a layout of that category
pause 3
shot c06b-landscape-layout
click 322 591            # Border
pause 1
shot c06c-border-panel
drag 33 772 211 772      # radius to about 30
pause 1
click 478 207            # select the cup
pause 1
shot c07-radius-selected
click 100 300            # beside the collage: no cell stays selected
pause 1
shot c07a-tap-beside
click 1230 57            # Done
pause 5
alive
shot c08-editor-with-collage
