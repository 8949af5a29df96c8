# drive: -f offline -- @photos/coffee.png
# The crop and perspective pages reached from the editor's Tools column, for
# tests/drive/drive.sh (run from the project folder with the picture as
# the program's argument): the crop page with a ratio chosen, a handle
# dragged and the picture turned, Done back in the editor; then the
# perspective page tilted on both axes, a drag on the picture, Done. Each
# control is found by its name in the accessibility tree and each step
# checks the page it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
expect_page Editor
press tools --in Editor
press gen_crop --in Editor
expect_page CropPage
shot crop-01-opened
press "=4:3" --role "radio button" --in CropPage --at 0.05,0.5   # its circle, at the button's start
expect "=4:3" --role "radio button" --in CropPage --checked
shot crop-02-four-three
drag_on gen_photo --in CropPage 0.71,0.64 0.67,0.59   # the box's bottom-right handle, up and left
drag_on gen_rotate --in CropPage 0.5,0.5 0.51,0.5     # the dial's first step places its ruler
drag_on gen_rotate --in CropPage 0.5,0.5 0.55,0.5     # the dial: the picture turns
expect_page CropPage
shot crop-03-dragged-turned
press gen_done --in CropPage
expect_page Editor
expect gen_undo --in Editor
shot crop-04-editor
press tools --in Editor
press tool_perspective --in Editor
expect_page Perspective
shot persp-01-opened
drag_on effect_param_angle --in Perspective 0.5,0.5 0.44,0.5   # tilt about the horizontal axis
expect_page Perspective
shot persp-02-tilted
press effect_param_vertical --role "radio button" --in Perspective --at 0.1,0.5
expect effect_param_vertical --role "radio button" --in Perspective --checked
drag_on effect_param_angle --in Perspective 0.5,0.5 0.55,0.5   # tilt about the vertical axis
drag_on gen_photo --in Perspective 0.5,0.35 0.52,0.36          # a drag on the picture; its end covers the frame again
expect_page Perspective
shot persp-03-both-axes
press gen_done --in Perspective
expect_page Editor
shot persp-04-editor
