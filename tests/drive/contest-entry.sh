# An entry to a contest that takes entries, in the real program at 1280x800,
# against the community fake (run from the project folder, with the drive
# tool and the fake started as for tests/drive/contest-pages.sh).
# The Contests tab, the first contest that takes entries, Enter (the sign-in
# as ann first), the chooser's Reworkable source and its first photo: the
# service's confirmation shows, then the entry under review on the page.
# shellcheck shell=bash disable=SC2154
pause 5
click 820 776            # Contests
pause 6
alive
xdotool mousemove --window "$win" 640 400
wheel down 6
pause 2
click 65 141             # a contest that accepts entries
pause 6
alive
shot 01-contest
click 48 560             # Enter
pause 4
click 640 272
type ann
click 640 314
type "s3cret pass"
click 640 356            # Sign In
pause 6
alive
shot 02-chooser
click 443 85             # the chooser's source list
pause 2
click 467 132            # Reworkable
pause 5
click 480 180            # its first photo
pause 1
shot 03-confirmed
pause 5
alive
shot 04-entry-under-review
