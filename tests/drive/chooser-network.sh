# drive: -s 1280x800 -f offline -- chooser
# The photo chooser's network sources over the local stand-ins of the
# services, with the cloud-pages drive program in place of the program (see
# cloud-pages.sh for the link), at 1280x800:
#   tests/drive/drive.sh -b $bin -s 1280x800 tests/drive/chooser-network.sh -- chooser
# Each source is opened from the header's source list (rows 38 px apart).
# The drive program has a community user signed in: Quorbel lists own photos.
# shellcheck shell=bash disable=SC2154
source_list() { click 443 66; pause 1; }
pause 4
alive
source_list
shot 01-sources
click 475 113            # Reworkable
pause 4
alive
shot 02-reworkable
click 640 116            # the search box
type sea
key Return
pause 4
shot 03-reworkable-sea
source_list
click 463 151            # Quorbel
pause 4
shot 04-quorbel
source_list
click 467 189            # Facebook
pause 4
shot 05-facebook-albums
click 470 160            # the first album
pause 4
shot 06-facebook-album
click 830 66             # the close button backs out of the album
pause 2
shot 07-facebook-back
source_list
click 470 265            # Instagram
pause 4
shot 08-instagram
click 470 160            # the first post
pause 4
alive
shot 09-picked
