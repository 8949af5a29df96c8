# drive: -W -s 1280x800 -f offline
# Files that are no pictures for reasons of their own, handed to the program
# from the command line, for tests/drive/drive.sh (run from the project
# folder):
#   tests/drive/drive.sh -o SHOTS tests/drive/odd-files.sh
# A FIFO, /dev/zero and /dev/urandom are each named as no regular file (a
# device or a pipe), and a 20 GB sparse JPEG (truncate) as too large, with its
# size; each is handed to the running program by a second start, the FIFO
# also as the argument of a first start. The FIFO is never opened: no reader
# holds it at the end. Each message is found in the accessibility tree, and
# the home page shows under it throughout.
# shellcheck shell=bash disable=SC2154
language=${WALK_LANGUAGE:-$(steps_language)}
text() { awk -F'\t' -v key="$1" '$1 == key { print $2 }' "$project/texts/strings/$language.tsv"; }
odd=$work/odd
mkdir -p "$odd"
mkfifo "$odd/photo.jpg"
truncate -s 20G "$odd/huge.jpg"
home=(HomePage ActionableExplorePage)
not_regular=$(text picture_not_regular_file)
too_large=$(text picture_file_too_large)
gigabytes=$(text gen_size_gigabytes)
# Whether a reader holds the FIFO open: a writer that does not wait opens
# only then.
fifo_read() {
  python3 -c 'import os, sys
try:
    os.close(os.open(sys.argv[1], os.O_WRONLY | os.O_NONBLOCK))
except OSError:
    sys.exit(1)' "$odd/photo.jpg"
}
# said PATH MESSAGE SHOT: a second start hands PATH over; MESSAGE shows.
said() {
  second "$1"
  expect "=$2" --role label
  shot "$3"
  expect_gone "=$2" --role label
  expect_page "${home[@]}"
}

expect_page "${home[@]}"
said "$odd/photo.jpg" "${not_regular//%s/photo.jpg}" 01-fifo
said /dev/zero "${not_regular//%s/zero}" 02-dev-zero
said /dev/urandom "${not_regular//%s/urandom}" 03-dev-urandom
large=${too_large//%1\$s/huge.jpg}
said "$odd/huge.jpg" "${large//%2\$s/${gigabytes//%s/20.0}}" 04-sparse-20-gb

# The first start of the program with the FIFO as its argument.
program_end
program_start "$odd/photo.jpg"
expect "=${not_regular//%s/photo.jpg}" --role label
shot 05-first-start-fifo
expect_page "${home[@]}"
if fifo_read; then echo "odd-files: the FIFO was opened"; exit 1; fi
echo "odd-files: the FIFO was never opened"
