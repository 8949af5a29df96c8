# The community display controls' gallery, for ../shared/tools/drive.sh (run
# from the project folder) with the gallery's drive program in place of the
# program:
#   mkdir -p /tmp/controls-gallery/app
#   ln -sf $PWD/build/controls/quorbel_controls_gallery_drive /tmp/controls-gallery/app/quorbel
#   ../shared/tools/drive.sh -b /tmp/controls-gallery tests/drive/controls-gallery.sh
# Its list fails once: the first shot shows the error bar, then Retry fills it.
# shellcheck shell=bash disable=SC2154
pause 3
alive
shot 01-gallery
click 605 847            # Retry under "Connection failed"
pause 2
alive
shot 02-after-retry
