# drive: -s 960x640 -f offline -- @photos/coffee.png
# Every page of the editor and the settings at the window's smallest size,
# for tests/drive/drive.sh -s 960x640 started on a photo (run from the
# project folder):
#   tests/drive/drive.sh -s 960x640 -o SHOTS tests/drive/smallest-window.sh -- tests/photos/coffee.png
# The editor, its Tools column and each of its tools, each page of its foot
# strip (two rows at this size), then the home page, the signed-out profile
# and the settings with their language and about views. Each page is left by
# the window's arrow. Each control is found in the accessibility tree and
# each step checks the page it leads to (tests/drive/walk/steps.sh).
# shellcheck shell=bash disable=SC2154
# The Tools column's tools and the foot strip's buttons: a text-table key and
# the page it opens.
tools=(gen_crop:CropPage gen_free_crop:FreeCrop tool_shape_crop:ShapeCrop tool_flip_rotate:FlipRotate
       tool_perspective:Perspective tool_tilt_shift:TiltShift tool_curves:CurvePage tool_enhance:EnhanceFilter
       tool_clone:ClonePage tool_motion:Driftel tool_shape_mask:ShapeMask gen_mask:MaskPage square_fit:SquareFit
       gen_border:BorderTool tool_resize:ResizeControl)
strip=(effects:Effect tool_auto_edit:AutoEditPage gen_color:AdjustPage gen_light:AdjustPage
       adjust_structure:AdjustPage tool_face:FaceTool tool_cutout:CutOutPage gen_draw:DrawPage
       gen_stickers:EditionDetailsChooser gen_frames:EditionDetailsChooser gen_lensFlare:LensFlareChooser
       gen_add_photo:ChoosePicNew gen_text:TextInputControl gen_shop:ShopPage)
back() {
  press gen_go_back
  expect_page Editor
}
expect_page Editor
shot 01-editor
press tools --in Editor
expect gen_crop --in Editor
shot 02-tools
press tools --in Editor                  # the column closes again
expect_gone gen_crop --in Editor
n=3
for tool in "${tools[@]}"; do
  press tools --in Editor
  press "${tool%%:*}" --in Editor
  expect_screen "${tool##*:}"
  shot "$(printf '%02d' "$n")-${tool%%:*}"
  back
  n=$((n + 1))
done
for button in "${strip[@]}"; do
  press "${button%%:*}" --in Editor
  expect_screen "${button##*:}"
  shot "$(printf '%02d' "$n")-${button%%:*}"
  back
  n=$((n + 1))
done
press gen_go_back                        # the editor closed: the home page
expect_page HomePage ActionableExplorePage
shot 40-home
press gen_profile --role "radio button" --in HomePage
expect_page HomePage LoginPage           # signed out
shot 41-profile
press button_settings --in HomePage
expect_screen SettingsPage
shot 42-settings
press gen_language --role "list item" --in SettingsPage
expect_screen LanguageChangeControl
shot 43-language
press pref_about --role "list item" --in SettingsPage
expect_screen AboutPage
shot 44-about
