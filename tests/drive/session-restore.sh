# Session restore in the real program at 1280x800, against the community
# fake (run from the project folder, with the drive tool and the fake started
# as for tests/drive/contest-pages.sh). The program is ended as the system ends it
# (SIGTERM) on a contest's page, then started again on the same home: the
# page comes back on its contest, below the window's back strip, and its
# back arrow leads to the home page on the Contests tab it showed. Then the
# same with the search page and its search, a hashtag page opened from the
# search's tag list, and the photo list of explore's "Sunsets" button: each
# comes back on what it showed.
# shellcheck shell=bash disable=SC2154,SC2119
# shellcheck source=tests/drive/session-restart.sh
source "$(dirname "${BASH_SOURCE[0]}")/session-restart.sh"
pause 5
click 820 776            # Contests
pause 6
xdotool mousemove --window "$win" 640 400
wheel down 6
pause 2
click 65 141             # a contest that accepts entries
pause 5
alive
shot 01-contest
terminate_and_restart
pause 7
alive
shot 02-contest-restored
click 24 18              # the window's back arrow
pause 4
shot 03-home-on-contests
click 465 776            # Explore
pause 4
click 140 25             # its search box
pause 3
type "sunset"
key Return
pause 4
shot 04-search
terminate_and_restart
pause 7
alive
shot 05-search-restored
click 273 139            # the search's Tags
pause 4
click 460 395            # "#sunset1"
pause 5
shot 06-hashtag
terminate_and_restart
pause 7
alive
shot 07-hashtag-restored
click 24 18              # back to the search
pause 4
click 24 18              # back to explore
pause 4
click 1078 516           # its "Sunsets" button
pause 5
shot 08-photo-list
terminate_and_restart
pause 7
alive
shot 09-photo-list-restored
