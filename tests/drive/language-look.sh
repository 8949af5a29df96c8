# drive: -s 1280x800 -f offline
# The home page, the settings page and its language list in the language the
# run starts in, for tests/drive/drive.sh at -s 1280x800 (run from the
# project folder), with the system's language chosen by LANGUAGE, e.g.
#   LC_ALL=C.UTF-8 LANGUAGE=ko tests/drive/drive.sh -s 1280x800 -o build/shots/ko tests/drive/language-look.sh
# For a right-to-left language set MIRRORED=1: the clicks then go to the
# mirrored places. Started with a picture as its argument, the program opens
# the editor instead, which the last shot shows.
# shellcheck shell=bash
at() { if [[ -n ${MIRRORED:-} ]]; then echo $((1280 - $1)); else echo "$1"; fi; }

pause 4
if [[ -n ${EDITOR_ONLY:-} ]]; then
  shot 01-editor
  return 0
fi
shot 01-home
click "$(at 1122)" 776   # Profile
pause 2
click "$(at 1230)" 20    # Settings over the profile section
pause 3
shot 02-settings
click "$(at 160)" 124    # Language
pause 3
shot 03-language
alive
