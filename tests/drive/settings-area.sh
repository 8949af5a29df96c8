# drive: -s 1280x800 -f offline
# The settings area as a user walks it, for tests/drive/drive.sh at
# -s 1280x800 (run from the project folder): Profile, Settings, the language
# choice, French with its confirmation cancelled, the about view, then the
# header's back control to the home page.
# shellcheck shell=bash
pause 3
click 1122 776           # Profile
pause 2
click 1230 20            # Settings over the profile section
pause 3
shot 01-settings-list
click 160 119            # Language
pause 3
shot 02-language
click 480 406            # French
pause 2
shot 03-language-confirm
key Escape
pause 2
shot 04-language-cancelled
click 160 165            # About
pause 3
shot 05-about
click 26 62              # the header's back control
pause 3
shot 06-home
alive
