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
# shows, is picked all the same: its result shows (the page's Brush, which
# waits for a result, takes input). Each control is found in the
# accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
expect_page Editor
expect tools --in Editor
expect_gone effect_magic --in Editor
shot 01-editor-before-settings
expect effect_magic --in Editor --timeout 30
expect_page Editor
shot 02-editor-after-settings
press effect_magic --in Editor
expect_page MagicEffects
shot 03-magic-page
press "=Sketch" --role "list item" --in MagicEffects     # the first effect
expect_page MagicEffects MessagePopup
expect error_service_failed --role label --in MessagePopup
shot 04-first-pick-error
press "=Neon" --role "list item" --in MagicEffects       # the second effect, while the error shows
shot 05-second-pick-under-error
expect gen_brush --in MagicEffects
expect_page MagicEffects
shot 06-after
