# drive: -s 1280x800 -f offline -- @photos/coffee.png
# Save into a picture folder on a full 256 KB file system of its own, for
# tests/drive/drive.sh run as root (it mounts a tmpfs over the drive's picture
# folder and unmounts it at the end): the export popup's Save names the file,
# and the message says that the disk is full; nothing is left in the folder
# but what filled it (files.txt in the shots).
# shellcheck shell=bash disable=SC2154
pics="$work/qhome/pictures"
mkdir -p "$pics"
mount -t tmpfs -o size=256k tmpfs "$pics"
dd if=/dev/zero of="$pics/fill" bs=4k 2>/dev/null || true
df -k "$pics" | tail -n 1 >"$shots/files.txt"
expect_page Editor
press gen_export --in Editor
expect_page Editor ExportControl
press gen_save --in ExportControl
expect_page Editor ExportControl saveAsControl
type fullsave
key Return
pause 1
shot 01-saved-on-full-disk
ls -la "$pics" >>"$shots/files.txt"
umount -l "$pics"
