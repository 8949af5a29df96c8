# drive: -k -s 1280x800
# A user name and an @username holding a right-to-left override (U+202E), and
# the modes of what the program wrote, for tests/drive/drive.sh run under
# umask 022 (run from the project folder):
#   (umask 022; tests/drive/drive.sh -o SHOTS tests/drive/bidi-name-modes.sh)
# Signs in as ann from the Profile tab, then saves her account, as another
# client would, with the name "Ann <U+202E>gpj.exe" and the username
# "ann<U+202E>gpj.exe" straight to the community fake; the Profile tab asked
# after the next start shows both as typed ("...gpj.exe", never "...exe.jpg"), with the
# override acting on nothing after it. Then ends the program and writes the
# mode, owner and path of everything under its QUORBEL_HOME to modes.txt in
# the shots: the program's own folders 0700 and its files 0600 (the home
# itself is the drive's). It fails when one is wider.
# shellcheck shell=bash disable=SC2154
# shellcheck source=tests/drive/sign-in-ann.sh
source "$(dirname "${BASH_SOURCE[0]}")/sign-in-ann.sh"
shot 01-profile-before
rlo=$'\u202e'
curl -sS --fail -o /dev/null "$QUORBEL_API_BASE/users/update.json" \
  --data-urlencode "name=Ann ${rlo}gpj.exe" --data-urlencode "username=ann${rlo}gpj.exe"
program_end                                  # started again, the profile is asked anew
program_start
press gen_profile --role "radio button" --in HomePage
expect_page HomePage ProfilePageNew
fsi=$'\u2068' pdi=$'\u2069'
expect "=${fsi}Ann ${rlo}gpj.exe${pdi}" --in ProfilePageNew
shot 02-profile-override-name
program_end
{
  echo "umask of the drive: $(umask)"
  (cd "$work/qhome" && find . -mindepth 1 -printf '%m %u %y %p\n' | sort -k4)
} >"$shots/modes.txt"
wide=$(cd "$work/qhome" && find . -mindepth 1 \( -type d -perm /077 -o -type f -perm /177 \) -printf '%m %p\n')
[[ -z $wide ]] || { echo "bidi-name-modes: wider than the program's own:"; echo "$wide"; exit 1; }
