# drive: -s 1280x800
# The contest pages, for tests/drive/drive.sh at a 1280x800 screen,
# against the community fake (run from the project folder):
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/contest-pages.sh
# The Contests tab with a card's author link (a click opens the profile, a
# drag from it swipes), its leaderboard, a voting contest's vote page and its
# details, then the details of a contest that accepts entries (rules shown)
# and of an ended one with its card's author link.
# shellcheck shell=bash disable=SC2154
pause 4
click 820 776            # Contests
pause 6
alive
shot 01-contests
click 66 510             # the first card's author: their profile
pause 5
alive
shot 01a-author-profile
key Escape               # back to the contests
pause 4
drag 66 510 386 510     # a drag that starts on the author swipes the card
pause 3
shot 01b-swiped-from-author
click 1237 68            # Leaderboard
pause 4
shot 02-leaderboard
click 1177 129           # its Global tab
pause 2
shot 03-leaderboard-global
click 200 400            # beside the board: it closes
pause 2
click 60 584             # the first voting contest's name
pause 6
alive
shot 04-vote
click 752 739            # View Challenge Details
pause 6
shot 05-details-voting
click 48 560             # its Vote button: back to voting
pause 4
click 640 770            # See All Challenges
pause 5
shot 06-back-to-list
xdotool mousemove --window "$win" 640 400   # the pointer over the list (a click could open a card)
wheel down 6
pause 2
shot 07-submit-section
click 65 141             # a contest that accepts entries
pause 6
alive
shot 08-details-accepting
click 52 529             # Show Rules
pause 2
shot 09-details-rules
key Escape               # back to the list
pause 4
xdotool mousemove --window "$win" 640 400   # the pointer over the list (a click could open a card)
wheel down 6
pause 2
click 65 386             # an ended contest's name
pause 6
alive
shot 10-details-ended
wheel down 4             # to its card stack
pause 2
shot 10a-ended-card
click 60 628             # the card's author: their profile, in the same frame
pause 5
alive
shot 10b-author-profile
key Escape               # back to the contest
pause 5
wheel down 15            # down to its other entries
pause 3
shot 11-ended-entries
