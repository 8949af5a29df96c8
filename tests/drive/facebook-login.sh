# drive: -f offline
# The Facebook sign-in page as a user meets it, for tests/drive/drive.sh
# (run from the project folder) with the page's drive program in place of the
# program, since no page opens it on its own yet:
#   bin=$(mktemp -d)
#   mkdir -p $bin/app
#   ln -sf $PWD/build/social/quorbel_facebook_login_drive $bin/app/quorbel
#   QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -b $bin tests/drive/facebook-login.sh
# The page shows only its busy ring in the middle, and the ring turns: two
# screenshots of the ring's square a moment apart differ, and each holds the
# theme's highlight, the ring's colour. The page is found in the
# accessibility tree (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
expect_page FacebookLoginPage
read -r x y w h < <(box_of ^FacebookLoginPage)   # the page, its ring at the middle
ring="56x56+$((x + w / 2 - 28))+$((y + h / 2 - 28))"
grab() { import -window root -crop "$ring" +repage "$work/$1.png"; }
grab ring-1
shot 01-facebook-login
pause 0.3
grab ring-2
shot 02-facebook-login-turned
changed=$(compare -metric AE "$work/ring-1.png" "$work/ring-2.png" null: 2>&1 || true)
((${changed%% *} > 20)) || { echo "the ring did not turn: $changed pixels changed"; exit 1; }
# The ring's colour is the palette's highlight, blue in the dark theme.
blue=$(convert "$work/ring-2.png" -depth 8 txt:- | awk 'NR > 1 { gsub(/[()]/, "", $2); split($2, c, ",");
                                                        if (c[3] > c[1] + 80) n++ } END { print n + 0 }')
((blue > 40)) || { echo "no ring drawn in the page's middle ($blue blue pixels)"; exit 1; }
alive
