# Signed in as ann, a hashtag chip of the feed opens its page and the back
# arrow leaves it; the drive then stops the program, which must still save
# its session (the hashtag page stays in the forward stack). For
# tests/drive/drive.sh at the default 1600x1000 screen against the
# community fake; the log must not say "the session state was not saved".
# Coordinates are the window's (1280x800).
# shellcheck shell=bash disable=SC2154
pause 6
alive
# The profile tab's sign-in.
click 1122 776; pause 3
click 640 241; type "ann"
click 640 284; type "s3cret pass"
key Return
pause 5
alive
shot 01-signed-in
click 154 775; pause 4; shot 02-my-network
# The feed's first hashtag chip.
click 37 64; pause 4; shot 03-hashtag
click 24 18; pause 3; shot 04-hashtag-left
alive
