# drive: -s 1280x800 -f offline -- password
# One popup of the settings area or the canvas start over the start page, for
# tests/drive/drive.sh at -s 1280x800 with the popups' drive program in
# place of the program (run from the project folder), once per popup:
#   bin=$(mktemp -d)
#   mkdir -p $bin/app
#   ln -sf $PWD/build/settingsarea/quorbel_settings_popups_drive $bin/app/quorbel
#   for p in password rate-us size save-as draw collage; do
#     QUORBEL_ASSETS=$PWD/assets tests/drive/drive.sh -b $bin -s 1280x800 \
#       -o SHOTS/$p tests/drive/settings-popups.sh -- $p
#   done
# The password question takes Confirm only once a password is typed; the
# rate-us question goes with Later; the canvas size refuses the letter of a
# width typed as "12a4" (its tip says "Not allowed!"), keeping 124, and goes
# with Cancel; the save-as popup,
# the draw choices (three) and the collage choices (two) go with their
# Close. Each control is found in the accessibility tree and each step checks
# the pages it leads to (tests/drive/walk/steps.sh). The real program's roads
# to these popups are walked by account-reach.sh, draw-choices.sh,
# share-photo.sh and every-page.py.
# shellcheck shell=bash disable=SC2154
popup=${args[0]:-password}
# leaves KEY SCREEN: the popup's KEY closes it, back to the start page.
leaves() {
  press "$1" --in "$2"
  expect_page HomePage
}
case $popup in
  password)
    expect_page HomePage ConformPasswordPopup
    expect mature_enter_password --role label --in ConformPasswordPopup
    expect gen_confirm --off --in ConformPasswordPopup     # nothing typed yet
    shot 01-popup
    press onboarding_pass --role "password text" --in ConformPasswordPopup
    type "12a4"
    expect_gone gen_confirm --off --in ConformPasswordPopup
    shot 02-typed
    leaves gen_cancel ConformPasswordPopup ;;
  rate-us)
    expect_page HomePage RateUsPopup
    expect rate_enjoying --role label --in RateUsPopup
    expect rate_now --in RateUsPopup
    expect no_thanks --in RateUsPopup
    shot 01-popup
    leaves gen_later RateUsPopup ;;
  size)
    expect_page HomePage SizeControl
    expect gen_canvas_size --role label --in SizeControl
    shot 01-popup
    press gen_width --role text --in SizeControl
    key ctrl+a
    type "12a4"
    expect gen_width --role text --value 124 --in SizeControl   # the letter refused ("Not allowed!" in a tip)
    shot 02-typed
    leaves gen_cancel SizeControl ;;
  save-as)
    expect_page HomePage saveAsControl
    expect sin_share_save_to_sd_card_title --role label --in saveAsControl
    expect sin_share_save_to_sd_filename --role text --in saveAsControl
    shot 01-popup
    leaves gen_close saveAsControl ;;
  draw)
    expect_page HomePage DrawOpenPopup
    for choice in gen_blank_canvas gen_draw_on_background gen_draw_on_photo; do
      expect "$choice" --role "list item" --in DrawOpenPopup
    done
    shot 01-popup
    leaves gen_close DrawOpenPopup ;;
  collage)
    expect_page HomePage DrawOpenPopup
    expect collage_grid_text --role "list item" --in DrawOpenPopup
    expect gen_freestyle --role "list item" --in DrawOpenPopup
    expect_gone gen_blank_canvas --role "list item" --in DrawOpenPopup
    shot 01-popup
    leaves gen_close DrawOpenPopup ;;
  *) echo "settings-popups.sh: no popup $popup" >&2; exit 2 ;;
esac
alive
