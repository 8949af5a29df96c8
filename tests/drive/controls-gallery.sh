# drive: -f offline
# The community display controls' gallery, for tests/drive/drive.sh (run
# from the project folder) with the gallery's drive program in place of the
# program:
#   bin=$(mktemp -d)
#   mkdir -p $bin/app
#   ln -sf $PWD/build/controls/quorbel_controls_gallery_drive $bin/app/quorbel
#   tests/drive/drive.sh -b $bin tests/drive/controls-gallery.sh
# Its list fails once: the first shot shows the error bar, then Retry fills it;
# a mouse drag down the list then pulls nothing (pull-to-refresh is touch
# only). The card stack's photos come in pages of three: drags past 30 % of
# the card move on (the fourth photo comes from the second page), a short
# drag springs back. Install downloads for a second, then says Installed.
# shellcheck shell=bash disable=SC2154
pause 4
alive
shot 01-gallery
click 622 847            # Retry under "Connection failed"
pause 3
alive
drag 500 900 500 990     # a mouse drag down the list: no pull
pause 1
shot 02-after-retry
drag 1250 260 1500 260   # photo 0 goes, photo 1 on top
pause 2
drag 1250 260 1500 260
pause 2
drag 1250 260 1500 260   # the last of page one: page two loads
pause 3
alive
shot 03-next-page
drag 1250 260 1320 260   # 70 px of 418: springs back
pause 2
click 1168 544           # Install
pause 0.3
shot 04-installing
pause 2
shot 05-installed
