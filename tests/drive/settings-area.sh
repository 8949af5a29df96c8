# drive: -s 1280x800 -f offline
# The settings area as a user walks it, for tests/drive/drive.sh at
# -s 1280x800 (run from the project folder): Profile, Settings, the language
# choice, French with its confirmation cancelled, the about view, then the
# window's back arrow to the home page. Each control is found by its name in
# the accessibility tree and each step checks the pages it leads to
# (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
expect_page HomePage ActionableExplorePage
press gen_profile --role "radio button" --in HomePage
expect_page HomePage LoginPage
press button_settings --in HomePage
expect_page SettingsPage
shot 01-settings-list
press gen_language --role "list item" --in SettingsPage
expect_page SettingsPage LanguageChangeControl
shot 02-language
press "=French" --role "radio button" --in LanguageChangeControl --at 0.05,0.5
expect_page SettingsPage LanguageChangeControl ConfirmActionPopup
shot 03-language-confirm
key Escape
expect_page SettingsPage LanguageChangeControl
expect system_language --role "radio button" --in LanguageChangeControl --checked   # the choice kept
shot 04-language-cancelled
press pref_about --role "list item" --in SettingsPage
expect_page SettingsPage AboutPage
shot 05-about
press gen_go_back
expect_page HomePage LoginPage
shot 06-home
