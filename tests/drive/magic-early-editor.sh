# drive: -s 1280x800 -f fake+--slow-settings,10000,--fail-once,/effects/=500 -x scripts/with-magic-settings.sh -- @photos/coffee.png
# The editor opened before the community's settings arrive, and effect picks
# made while an error shows, in the real program at 1280x800 against the
# community fake, which sends the settings 10 s late and fails the first
# online effect asked for (run from the project folder; the program runs through
# scripts/with-magic-settings.sh, which stores the online effects' local
# settings in the drive's fresh home first):
#   tests/drive/drive.sh -o SHOTS tests/drive/magic-early-editor.sh
# The editor shows without Magic while the settings are on their way, and
# with it once they came. On the Magic page the first effect's pick fails
# with the service's error; the second effect, picked while that error
# shows, is picked all the same: its result shows.
# shellcheck shell=bash disable=SC2154
pause 4
alive
shot 01-editor-before-settings
pause 10
alive
shot 02-editor-after-settings
click 229 741            # Magic
pause 4
alive
shot 03-magic-page
click 66 762             # the first effect
pause 1.5
shot 04-first-pick-error
click 190 762            # the second effect, while the error shows
pause 1.5
shot 05-second-pick-under-error
pause 4
alive
shot 06-after
