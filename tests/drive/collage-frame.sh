# drive: -f offline
# The frame collage road for tests/drive/drive.sh (run from the project
# folder with QUORBEL_ASSETS=$PWD/assets): home, plus, Collage, Frame, a
# packaged collage frame, a tap on its empty box, a picture, Done.
# shellcheck shell=bash disable=SC2154
pause 2
click 639 775            # the plus button
pause 1
click 639 712            # Collage
pause 1
click 537 712            # Frame
pause 3
shot f01-frame-chooser
click 66 215             # Polaroids
pause 4
alive
shot f02-frame-collage
click 795 440            # the empty right-hand box
pause 2
click 639 122            # the header opens the source list
pause 1
click 502 397            # Choose From Gallery
pause 2
type "$photos/coffee.png"
key Return
pause 4
alive
shot f03-box-filled
click 1230 57            # Done
pause 5
alive
shot f04-editor-with-frame-collage
