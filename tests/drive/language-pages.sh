# drive: -s 1280x800 -f offline
# The home page, the settings list and the editor in the language the
# environment names, for tests/drive/drive.sh -s 1280x800 (run from the
# project folder); scripts/language-shots.sh runs it once per language.
# Home, Profile, Settings over the profile section; then a photo handed to the
# running program, which opens it in the editor.
# shellcheck shell=bash disable=SC2154
photo=$photos/coffee.png
[[ -r $photo ]] || photo=$project/core/tests/data/coffee.png

# Arabic mirrors the rows: the tabs and the header buttons stand at the other side.
at() { if [[ ${LANGUAGE:-} == ar* ]]; then echo $((1280 - $1)) "$2"; else echo "$1" "$2"; fi; }

pause 3
shot 01-home
click $(at 1122 776)     # Profile
pause 2
click $(at 1230 20)      # Settings over the profile section
pause 3
shot 02-settings
second "$photo"
pause 5
alive
shot 03-editor
