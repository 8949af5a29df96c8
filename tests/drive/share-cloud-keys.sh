# drive: -k -- @photos/coffee.png
# The export popup's cloud pages left by the keys, for tests/drive/drive.sh
# (run from the project folder) on the drive's larger screen, where the
# window does not fill it:
#   tests/drive/drive.sh -o SHOTS tests/drive/share-cloud-keys.sh
# No account is linked, so OneDrive, the first, signs in through its web
# page first (the fake's stand-in answers it at once), the run's first web
# page, for which the window system's window under the main window is made
# anew; the keys must still reach the program. OneDrive's page is left by
# Escape, Dropbox's by Alt+Left and Facebook's by Escape, each back to the
# export popup. Each control is found in the accessibility tree and each
# step checks the pages it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
export_popup=(Editor ExportControl)
# cloud NAME PAGE KEYS: the popup's button NAME opens PAGE, which KEYS leave.
# The page's frame covers the editor and the popup: it shows alone.
cloud() {
  press "=$1" --in ExportControl
  expect_page "$2"
  shot "$2"
  key "$3"
  expect_page "${export_popup[@]}"
}
expect_page Editor
press gen_share --in Editor
expect_page "${export_popup[@]}"
cloud OneDrive SkyDrivePage Escape
cloud Dropbox DropBoxImportPage alt+Left
cloud Facebook FacebookExportPage Escape
