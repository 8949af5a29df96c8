# drive: -W -k -s 1280x800 -f fake+--log-requests,--fail-once,/users/update.json=stored
# A new password whose answer never comes, for tests/drive/drive.sh, against
# the fake storing the first profile update and leaving it unanswered (run
# from the project folder):
#   tests/drive/drive.sh -o SHOTS tests/drive/password-unanswered.sh
#   grep -c 'POST /users/update.json' SHOTS/drive-logs/fake.log     # 1
# Signs in as ann, opens Edit Profile and the password popup, types a new
# password twice and presses Done. No record shows a password, so after the
# time-out the words say it may have been changed and ask to sign in with it
# to check; the popup stays with what was typed and nothing is sent again.
# shellcheck shell=bash disable=SC2154
# shellcheck source=tests/drive/sign-in-ann.sh
source "$(dirname "${BASH_SOURCE[0]}")/sign-in-ann.sh"
press gen_more --in ProfilePageNew   # the more-actions menu: Upload Photo, Copy profile URL, Edit Profile, ...
key Down
key Down
key Down
key Return                           # Edit Profile
expect_page ProfileSettingsPageNew
press gen_password --role "password text" --in ProfileSettingsPageNew
expect_page ProfileSettingsPageNew ProfileSettingsItemControl
press profile_new_password --role "password text" --in ProfileSettingsItemControl
type "Secret22"
press profile_confirm_password --role "password text" --in ProfileSettingsItemControl
type "Secret22"
shot 01-password-typed
press gen_done --in ProfileSettingsItemControl
expect password_change_may_have_arrived --role label --in MessagePopup --timeout 90
shot 02-may-have-been-changed
expect profile_title_edit_password --role label --in ProfileSettingsItemControl   # the popup stays
sends=$(grep -c 'POST /users/update.json' "$work/fake.log" || true)
echo "password-unanswered: $sends update(s) sent"
[[ $sends == 1 ]]                    # sent once, and not again
