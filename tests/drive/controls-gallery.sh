# drive: -f offline
# The community display controls' gallery, for tests/drive/drive.sh (run
# from the project folder) with the gallery's drive program in place of the
# program:
#   bin=$(mktemp -d)
#   mkdir -p $bin/app
#   ln -sf $PWD/build/controls/quorbel_controls_gallery_drive $bin/app/quorbel
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -b $bin tests/drive/controls-gallery.sh
# Its list fails once: the first shot shows the error bar, then Retry fills it;
# a mouse drag down the list then pulls nothing (pull-to-refresh is touch
# only). The card stack's photos come in pages of three: drags past 30 % of
# the card move on (the fourth photo comes from the second page), a short
# drag springs back. Install downloads for a second, then says Installed.
# Each control is found in the accessibility tree (tests/drive/walk/steps.sh);
# the gallery is one window, no page, so the steps look in the whole of it.
# swipe: the top card dragged 60 % of its width to the right.
# shellcheck shell=bash disable=SC2154
swipe() { drag_on @image --nth 0 0.29,0.5 0.88,0.5; }
expect "=Community controls" --role label
expect error_service_failed --role label
shot 01-gallery
press gen_retry                       # under the failure's words
expect "=the list holds 4 items" --role label
expect_gone gen_retry
drag_on @list 0.5,0.1 0.5,0.9            # a mouse drag down the list: no pull
expect "=the list holds 4 items" --role label
shot 02-after-retry
expect "=photo 1" --role label
swipe                                 # photo 0 goes, photo 1 on top
expect "=photo 2" --role label
swipe
expect "=photo 3" --role label
swipe                                 # the last of page one: page two loads
expect "=photo 4" --role label
shot 03-next-page
drag_on @image --nth 0 0.29,0.5 0.46,0.5   # 70 px of 418: springs back
expect "=photo 4" --role label
press gen_install
expect_gone gen_install               # a second's download
shot 04-installing
# Installed is a button that takes no input, which a step's "expect" waits
# past; the tree's dump names it.
for _ in $(seq 50); do screen_dump | grep -q "push button 'Installed'" && break; sleep 0.2; done
screen_dump | grep "push button 'Installed'"
shot 05-installed
