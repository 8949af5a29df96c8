# drive: -k -s 1280x800
# A user name and an @username holding a right-to-left override (U+202E), and
# the modes of what the program wrote, for tests/drive/drive.sh run under
# umask 022 (run from the project folder):
#   (umask 022; tests/drive/drive.sh -o SHOTS tests/drive/bidi-name-modes.sh)
# Signs in as ann from the Profile tab, then saves her account, as another
# client would, with the name "Ann <U+202E>gpj.exe" and the username
# "ann<U+202E>gpj.exe" straight to the community fake; the Profile tab asked
# after the next start shows both in the order typed ("...gpj.exe", never
# "...exe.jpg"): names.txt in the shots lists the labels' format characters
# (the override must be gone, the run isolated). Then ends the program and
# writes the mode, owner and path of everything under its QUORBEL_HOME to
# modes.txt in the shots: the program's own folders 0700 and its files 0600
# (the home itself is the drive's). It fails when one is wider.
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
expect "=Ann gpj.exe" --in ProfilePageNew     # (the walk reads names without direction marks)
shot 02-profile-override-name
# The labels as the program sets them, their format characters named: the
# override is gone (a run may be isolated, U+2068 ... U+2069).
screen_dump ProfilePageNew | "$python" -c '
import re, sys, unicodedata
for line in sys.stdin:
    found = re.search(r"label \x27(.*)\x27 \(", line)
    if not found:
        continue
    name = re.sub(r"\\u([0-9a-fA-F]{4})", lambda m: chr(int(m.group(1), 16)), found.group(1))
    if re.sub(r"[\u2066-\u2069\u202a-\u202e]", "", name).lower().startswith(("ann ", "@ann")):
        print(repr(name), " ".join(f"U+{ord(c):04X}" for c in name if unicodedata.category(c) == "Cf"))' >"$shots/names.txt"
cat "$shots/names.txt"
(($(wc -l <"$shots/names.txt") >= 2)) || { echo "bidi-name-modes: the name and the username are not both shown"; exit 1; }
! grep -q "U+202E" "$shots/names.txt" || { echo "bidi-name-modes: a shown name keeps the override"; exit 1; }
program_end
{
  echo "umask of the drive: $(umask)"
  (cd "$work/qhome" && find . -mindepth 1 -printf '%m %u %y %p\n' | sort -k4)
} >"$shots/modes.txt"
wide=$(cd "$work/qhome" && find . -mindepth 1 \( -type d -perm /077 -o -type f -perm /177 \) -printf '%m %p\n')
[[ -z $wide ]] || { echo "bidi-name-modes: wider than the program's own:"; echo "$wide"; exit 1; }
