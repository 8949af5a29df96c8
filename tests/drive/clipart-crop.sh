# drive: -f offline
# The clip-art crop page as a user reaches it, for tests/drive/drive.sh (run
# from the project folder): the editor with a photo, Tools, Shape crop, Clip
# art, the red heart from Hearts; the page's own Clip art, the heart outline;
# the outline dragged aside, off the first heart, where it still shows the
# picture in its shape; Done (the upload to the own stickers asks for a
# sign-in, left with Escape) into the editor with the sticker, whose heart
# holds the picture. Each control is found in the accessibility tree and each
# step checks the pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
photo=$photos/coffee.png
[[ -r $photo ]] || photo=$project/core/tests/data/coffee.png
open_editor "$photo"
press tools --in Editor
press tool_shape_crop --in Editor
expect_page ShapeCrop
press gen_clip_art --in ShapeCrop
expect_page EditionDetailsChooser
press "=Hearts" --role "list item" --in EditionDetailsChooser
press "=Red heart" --role "list item" --in EditionDetailsChooser
expect_page ClipartCropPage
shot 01-red-heart
press gen_clip_art --in ClipartCropPage
expect_page EditionDetailsChooser
press "=Hearts" --role "list item" --in EditionDetailsChooser
press "=Heart outline" --role "list item" --in EditionDetailsChooser
expect_page ClipartCropPage
shot 02-heart-outline
drag_on "#ClipartCropPage" 0.5,0.5 0.3,0.3   # the outline, off the red heart
expect_page ClipartCropPage
shot 03-outline-aside
press gen_done --in ClipartCropPage
expect_page LoginPage
key Escape                                    # no sign-in
expect_page Editor
expect gen_undo --in Editor
shot 04-editor-with-sticker
# Done wrote the sticker as a new temporary file (they have no extension):
# the heart holds the picture, it is not an empty cut.
sticker=$(find "$work/qhome/temp" -type f -newer "$shots/02-heart-outline.png" -print | head -1)
[[ -n $sticker ]] || { echo "clipart-crop: no sticker was written"; exit 1; }
opaque=$(convert "$sticker" -alpha extract -format '%[fx:maxima]' info:)
echo "clipart-crop: sticker $sticker $(identify -format '%wx%h' "$sticker"), most opaque $opaque"
[[ $opaque == 1 ]] || { echo "clipart-crop: the sticker is empty"; exit 1; }
