#pragma once
// The display labels of effect parameters. All of them are read together on
// the first use of any, from the localized text table, so they keep the
// language that was active at that moment. A key the table lacks gives the
// English text listed here.
#include <QString>

namespace Quorbel::Editor::Effects {

// Each label: its name, its text key and its English text, in the order they
// are read. Magic is derived from Magic1 (see Const_String.cpp).
#define QUORBEL_CONST_STRING_TEXTS(X, DERIVED) \
    X(fade, "fade", "Fade") \
    X(radius, "txt_radius", "Radius") \
    X(Angle, "effect_param_angle", "Angle") \
    X(Horizontal, "msg_text_orientation_horisontal", "horizontal") \
    X(Vertical, "msg_text_orientation_vertical", "vertical") \
    X(mode1, "mode_1", "Mode1") \
    X(mode2, "mode_2", "Mode2") \
    X(Offset, "effect_param_offset", "Offset") \
    X(Zoom_Blur, "effect_param_blur", "Blur") \
    X(Hardness, "effect_param_hardness", "Hardness") \
    X(Normal, "option_normal", "Normal") \
    X(Screen, "effect_param_blendmode_screen", "Screen") \
    X(Multiply, "effect_param_blendmode_multiply", "Multiply") \
    X(Overlay, "effect_param_blendmode_overlay", "Overlay") \
    X(Exclusion, "effect_param_blendmode_exclusion", "Exclusion") \
    X(Color, "gen_color", "Color") \
    X(Amount, "effect_param_amount", "Amount") \
    X(Hue, "effect_hue", "Hue") \
    X(Saturation, "saturation", "Saturation") \
    X(Lines, "lines", "Lines") \
    X(Brightness, "brightness", "Brightness") \
    X(Contrast, "contrast", "Contrast") \
    X(Blur, "effect_param_blur", "Blur") \
    X(Unsharp, "effect_param_unsharp", "Unsharp") \
    X(Std, "effect_param_bw_std", "Std") \
    X(Mask, "gen_mask", "Mask") \
    X(Magic1, "effect_param_magic1", "Magic 1") \
    X(Magic2, "effect_param_magic2", "Magic 2") \
    X(Median, "effect_param_median", "Median") \
    X(Max_blur, "effect_param_max_blur", "Max Blur") \
    X(Details, "effect_param_details", "Details") \
    X(Length, "effect_param_length", "Length") \
    X(Red, "red", "Red") \
    X(Green, "green", "Green") \
    X(Blue, "blue", "Blue") \
    X(Vignette, "effect_vignette", "Vignette") \
    X(Left, "effect_param_left", "Left") \
    X(Right, "effect_param_right", "Right") \
    X(point_size, "effect_param_size", "Size") \
    DERIVED(Magic) \
    X(Distance, "effect_param_distance", "Distance") \
    X(Intensity, "effect_param_intensity", "Intensity") \
    X(Gamma, "effect_param_gamma", "Gamma") \
    X(Borders, "mask_category_border", "Border") \
    X(Noise, "effect_param_noise", "Noise") \
    X(cursor, "show_cursor", "Show cursor") \
    X(colorize1, "effect_colorize", "Colorize")

class Const_String {
public:
#define QUORBEL_CONST_STRING_GETTER(name, ...) static const QString& name();
#define QUORBEL_CONST_STRING_DERIVED_GETTER(name) static const QString& name();
    QUORBEL_CONST_STRING_TEXTS(QUORBEL_CONST_STRING_GETTER, QUORBEL_CONST_STRING_DERIVED_GETTER)
#undef QUORBEL_CONST_STRING_GETTER
#undef QUORBEL_CONST_STRING_DERIVED_GETTER
};

}  // namespace Quorbel::Editor::Effects
