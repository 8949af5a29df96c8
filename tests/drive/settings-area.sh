# The settings area as a user walks it, for ../shared/tools/drive.sh at
# -s 1280x800 (run from the project folder): Profile, Settings, the language
# choice, French with its confirmation cancelled, then the about view.
# shellcheck shell=bash
pause 3
click 1122 776           # Profile
pause 2
click 1230 20            # Settings over the profile section
pause 3
shot 01-settings-list
click 160 24             # Language
pause 3
shot 02-language
click 480 260            # French
pause 2
shot 03-language-confirm
key Escape
pause 2
shot 04-language-cancelled
click 160 72             # About
pause 3
shot 05-about
alive
