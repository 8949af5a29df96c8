# A start with a file as the program's argument, for tests/drive/drive.sh
# (tests/drive/drive.sh -o SHOTS tests/drive/start-with-file.sh -- FILE):
# what the program shows of the file as it starts, in shots half a second to
# four seconds in (a message shows for about two). The hostile files of
# tests/drive/hostile-pictures.py, given this way, each say why at once.
# shellcheck shell=bash disable=SC2154
pause 0.5
shot 01-start
pause 1
shot 02-start
pause 2.5
alive
shot 03-start
