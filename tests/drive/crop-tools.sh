# drive: -f offline -- @photos/coffee.png
# The crop and perspective pages reached from the editor's tool strip, for
# tests/drive/drive.sh (run from the project folder with the picture as
# the program's argument): the crop page with a ratio chosen, a handle
# dragged and the picture turned, Done back in the editor; then the
# perspective page tilted on both axes, a drag on the picture, Done.
# Coordinates are the window's at the drive's default 1600x1000 screen, the
# pages below the window's back strip.
# shellcheck shell=bash disable=SC2154
pause 4
click 56 769             # Tools
pause 1
click 60 288             # Crop
pause 2
shot crop-01-opened
click 449 725            # 4:3
pause 1
shot crop-02-four-three
drag 912 525 860 490    # the box's bottom-right handle, up and left
pause 1
drag 640 657 650 657     # the dial's first step places its ruler
drag 640 657 700 657     # the dial: the picture turns
pause 1
shot crop-03-dragged-turned
click 1230 779           # Done
pause 3
alive
shot crop-04-editor
click 56 769             # Tools
pause 1
click 60 412             # Perspective
pause 2
shot persp-01-opened
drag 640 650 560 650     # the dial: tilt about the horizontal axis
pause 1
shot persp-02-tilted
click 30 717             # Vertical
pause 1
drag 640 650 700 650     # tilt about the vertical axis
pause 1
drag 640 300 660 310     # a drag on the picture; its end covers the frame again
pause 1
shot persp-03-both-axes
click 1230 772           # Done
pause 3
alive
shot persp-04-editor
