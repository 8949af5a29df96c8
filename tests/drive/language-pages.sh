# drive: -s 1280x800 -f offline
# The home page, the settings list and the editor in the language the
# environment names, for tests/drive/drive.sh -s 1280x800 (run from the
# project folder); scripts/language-shots.sh runs it once per language:
#   LANGUAGE=ko LC_ALL=C.UTF-8 tests/drive/drive.sh -s 1280x800 -o SHOTS tests/drive/language-pages.sh
# Home, Profile, Settings over the profile section, its language view with
# the system's language chosen; then a photo handed to the running program,
# which opens it in the editor, its middle at the canvas's. Each control is found by its name in the
# run's language (the steps take the language from LANGUAGE), so every step
# also checks that the page speaks it, mirrored or not; each step checks the
# pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
photo=$photos/coffee.png
[[ -r $photo ]] || photo=$project/core/tests/data/coffee.png
expect_page HomePage ActionableExplorePage
shot 01-home
press gen_profile --role "radio button" --in HomePage
expect_page HomePage LoginPage
press button_settings --in HomePage      # Settings over the profile section
expect_page SettingsPage
expect gen_language --role "list item" --in SettingsPage
expect pref_about --role "list item" --in SettingsPage
shot 02-settings
press gen_language --role "list item" --in SettingsPage
expect_page SettingsPage LanguageChangeControl
expect system_language --role "radio button" --checked --in LanguageChangeControl   # no language chosen
second "$photo"
expect_page Editor
expect effects --in Editor
# The photo's own middle at the canvas's middle: the editor holds the photo.
middle=$(convert "$photo" -gravity center -crop 1x1+0+0 +repage -depth 8 \
           -format '%[fx:int(255*r+.5)] %[fx:int(255*g+.5)] %[fx:int(255*b+.5)]' info:)
expect_colour "#Editor" "$middle" --near 40 --in Editor
shot 03-editor
