/*
 * Keeps one constant row for each static of the effects interface and runs a static by its index.
 * An effect's row ties its name and parameter text to the function that does the work, to a thunk
 * made from the interface member and to a description of its signature. Callers either walk the
 * rows through slot_table or pass an index and a filled StaticCall to run_static. That function
 * puts the interrupt flag into the call, starts the work and turns exceptions into result codes.
 * The rows never change, while an interrupt flag can change during a run.
 */
#include "effects-engine/src/art/LineArt.h"
#include "effects-engine/src/art/Painterly.h"
#include "effects-engine/src/art/PaperInk.h"
#include "effects-engine/src/art/Patterns.h"
#include "effects-engine/src/statics/SlotTable.h"

#include <new>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/src/looks/AutoToneLooks.h"
#include "effects-engine/src/blur/Blurs.h"
#include "effects-engine/src/looks/ColourEffects.h"
#include "effects-engine/src/grade/ColourGradeLooks.h"
#include "effects-engine/src/retouch/EyeSkinRetouch.h"
#include "effects-engine/src/tone/HdrToneMapping.h"
#include "effects-engine/src/statics/InterruptFlagTable.h"
#include "effects-engine/src/blur/LensBlur.h"
#include "effects-engine/src/art/LowPolyMosaic.h"
#include "effects-engine/src/noise/NoiseReduction.h"
#include "effects-engine/src/looks/PresetLooks.h"
#include "effects-engine/src/warp/Resampler.h"
#include "effects-engine/src/statics/StaticThunks.h"
#include "effects-engine/src/looks/TableLooks.h"
#include "effects-engine/src/looks/ToyCameraLooks.h"
#include "effects-engine/src/looks/Vignette.h"
#include "effects-engine/src/warp/Warps.h"

namespace Filterwerk {

namespace {

// Makes a row that only describes a static: the last three fields, which are the run function and
// the two pointers built from the interface, are null. Code that reads rows must allow for these
// nulls. The name is used only as text here, so a misspelt one still compiles, unlike in FW_SLOT.
// The index is written by hand and must equal the row's place in the array, because lookup goes by
// place; a row put in the middle means renumbering the rows below it.
#define FW_TABLE_OP(index, name, params) \
    SlotEntry { index, #name, Fade::No, Flag::Table, Output::Deterministic, params, nullptr, nullptr, nullptr }
// One name token gives the text and both interface pointers, so a name that is no member of
// IEffectsWrapperStatics fails to compile. The params text is quoted, which lets its commas pass
// as one macro argument, and the compiler does not compare it with the member's signature. Fade is
// also set by hand: effect_cartoonizer_rows takes an int fade yet is marked No. Flag::Core may be
// given only to a static whose last two arguments are bool interruptable and int instanceID, since
// run_static reads them by position.
#define FW_SLOT(index, name, fade, flag, output, params, run)                                               \
    SlotEntry                                                                                               \
    {                                                                                                       \
        index, #name, Fade::fade, Flag::flag, Output::output, params, run,                                  \
            &call_through<&IEffectsWrapperStatics::name>, &signature_kinds<&IEffectsWrapperStatics::name> \
    }

// One line per static, in interface order. A static that is not built yet
// has nullptr as its run function.
// clang-format off
const SlotEntry kSlots[kStaticCount] = {
    FW_TABLE_OP(0, initInterruptFlags, ""),
    FW_TABLE_OP(1, obtainEffectInstanceIdentifier, ""),
    FW_TABLE_OP(2, releaseEffectInstanceIdentifier, "int id"),
    FW_TABLE_OP(3, interruptEffectInstance, "int id"),
    FW_TABLE_OP(4, isInterrupted, "int taskId"),
    FW_SLOT(5, resizeImage_8888, No, Ignored, Deterministic, "", run_resizeImage_8888),
    FW_SLOT(6, effect_colored_dots, Yes, Core, Deterministic, "float cell_size, bool center_to_image, int hue, int saturation, int screen, int background_color, int fade, bool interruptable, int instanceID", &run_effect_colored_dots),
    FW_SLOT(7, effect_color_grid, No, Core, Deterministic, "int cell_size, int line_width, int dissolve, int hue_shift, bool interruptable, int instanceID", &run_effect_color_grid),
    FW_SLOT(8, effect_tiny_planet, No, Core, Deterministic, "float scale, int distance, bool interruptable, int instanceID", &run_effect_tiny_planet),
    FW_SLOT(9, effect_colors_preserved, No, Ignored, Deterministic, "byte[] src, int src_width, int src_height, byte[] dst", run_effect_colors_preserved),
    FW_SLOT(10, pyramid_noisereduction, Yes, Core, Deterministic, "float lumo_sigma, float chromo_sigma, float details, float contrast, float saturation, int fade, bool interruptable, int instanceID", &run_pyramid_noisereduction),
    FW_SLOT(11, effect_RadialBlur, No, Core, Deterministic, "float blurSize, float blurMinSize, float blurMaxSize, float centerXInPercent, float centerYInPercent, bool interruptable, int instanceID", &run_effect_RadialBlur),
    FW_SLOT(12, effect_lens_blur, Yes, Core, Deterministic, "int fade, int threshold_lm, int threshold_rm, int R, int shape, int multi, bool interruptable, int instanceID", &run_effect_lens_blur),
    FW_SLOT(13, effect_water, No, Ignored, Deterministic, "float centreXPercent, float centreYPercent, float radiusPercent, float wavebloom, float phase, bool interruptable, int instanceID", &run_effect_water),
    FW_SLOT(14, effect_pixelize, No, Core, Deterministic, "int n, bool interruptable, int instanceID", &run_effect_pixelize),
    FW_SLOT(15, effect_drama, Yes, Core, Deterministic, "int fade, bool interruptable, int instanceID", run_effect_drama),
    FW_SLOT(16, effect_retro, Yes, Core, Deterministic, "int fade, bool interruptable, int instanceID", run_effect_retro),
    FW_SLOT(17, effect_invert, No, Core, Deterministic, "float deltaSatur, float hue, bool inv, bool interruptable, int instanceID", run_effect_invert),
    FW_SLOT(18, effect_polygonize, Yes, Core, Deterministic, "float density, int fade, bool interruptable, int instanceID", &run_effect_polygonize),
    FW_SLOT(19, effect_sunny, Yes, Core, Deterministic, "int fade, bool interruptable, int instanceID", run_effect_sunny),
    FW_SLOT(20, effect_crisp4, Yes, Core, Deterministic, "int fade, bool interruptable, int instanceID", run_effect_crisp4),
    FW_SLOT(21, effect_vibrant12, Yes, Core, Deterministic, "int fade, bool interruptable, int instanceID", run_effect_vibrant12),
    FW_SLOT(22, effect_teethWhiten, Yes, Ignored, Deterministic, "int fade, bool interruptable, int instanceID", run_effect_teethWhiten),
    FW_SLOT(23, effect_shear, No, Core, Deterministic, "int shape, float angle, float distance, float scale, bool interruptable, int instanceID", &run_effect_shear),
    FW_SLOT(24, fade_Effects, Yes, Ignored, Deterministic, "int fade, bool interruptable, int instanceID", run_fade_Effects),
    FW_SLOT(25, effect_Sharpen, Yes, Ignored, Deterministic, "int bias, float scale, int fade, bool interruptable, int instanceID", &run_effect_Sharpen),
    FW_SLOT(26, effect_redeye, No, Ignored, Deterministic, "int centerX, int centerY, int radius, bool interruptable, int instanceID", run_effect_redeye),
    FW_SLOT(27, effect_coloreye, No, Core, Deterministic, "float hue, float deltaSaturation, int x, int y, float radius, int pointcount, bool interruptable, int instanceID", run_effect_coloreye),
    FW_SLOT(28, effect_Warming_Amber, Yes, Core, Deterministic, "int fade, bool interruptable, int instanceID", run_effect_Warming_Amber),
    FW_SLOT(29, effect_Seafoam, Yes, Core, Deterministic, "int fade, bool interruptable, int instanceID", run_effect_Seafoam),
    FW_SLOT(30, effect_Film, Yes, Ignored, Deterministic, "float lowLevel, float highLevel, float lowOutputLevel, float highOutputLevel, float gamma, int desaturate, int fade, bool interruptable, int instanceID", run_effect_Film),
    FW_SLOT(31, effect_popart, No, Core, Deterministic, "float hue1, float hue2, float hue3, float hue4, float deltaSaturatio, bool interruptable, int instanceID", &run_effect_popart),
    FW_SLOT(32, effect_popart2, No, Core, Deterministic, "float hue1, float hue2, float hue3, float hue4, float deltaSaturatio, float position, bool interruptable, int instanceID", &run_effect_popart2),
    FW_SLOT(33, effect_embossConvolution, Yes, Ignored, Deterministic, "int bias, float scale, int fade, bool interruptable, int instanceID", &run_effect_embossConvolution),
    FW_SLOT(34, effect_bathroom2, No, Ignored, Deterministic, "float centerXInPercent, float centerYInPercent, float radiusInPercent, bool interruptable, int instanceID", &run_effect_bathroom2),
    FW_SLOT(35, effect_bathroom1, No, Ignored, Deterministic, "bool interruptable, int instanceID", &run_effect_bathroom1),
    FW_SLOT(36, effect_cylinderMirror, No, Ignored, Deterministic, "bool interruptable, int instanceID", &run_effect_cylinderMirror),
    FW_SLOT(37, effect_swirled, No, Core, Deterministic, "float centerXInPercent, float centerYInPercent, float radiusInPercent, float angle, bool interruptable, int instanceID", &run_effect_swirled),
    FW_SLOT(38, effect_fishEye, No, Core, Deterministic, "float centerXInPercent, float centerYInPercent, float radiusInPercent, bool interruptable, int instanceID", &run_effect_fishEye),
    FW_SLOT(39, effect_caricature, No, Core, Deterministic, "float centerXInPercent, float centerYInPercent, float radiusInPercent, bool interruptable, int instanceID", &run_effect_caricature),
    FW_SLOT(40, effect_mirrors, No, Ignored, Deterministic, "int flipMode, int mode, int offsetPercent, bool interruptable, int instanceID", &run_effect_mirrors),
    FW_SLOT(41, effect_sepia, Yes, Ignored, Deterministic, "int fade, bool interruptable, int instanceID", run_effect_sepia),
    FW_SLOT(42, effect_oil, Yes, Core, Deterministic, "float scale, int fade, bool interruptable, int instanceID", &run_effect_oil),
    FW_SLOT(43, effect_acquarello, Yes, Core, Deterministic, "int lines, int brightness, int contrast, int fade, bool interruptable, int instanceID", &run_effect_acquarello),
    FW_SLOT(44, effect_blackandwhite, Yes, Core, Deterministic, "int mode, int fade, bool interruptable, int instanceID", run_effect_blackandwhite),
    FW_SLOT(45, effect_blackandwhite_8, Yes, Core, Deterministic, "byte[] colors, int fade, bool interruptable, int instanceID", run_effect_blackandwhite_8),
    FW_SLOT(46, effect_bleaching, Yes, Core, Deterministic, "int lines, int brightness, int contrast, byte[] overlay, int overlay_width, int overlay_height, int fade, bool interruptable, int instanceID", &run_effect_bleaching),
    FW_SLOT(47, effect_blemishfix, Yes, Core, Deterministic, "int center_x, int center_y, int radius, int amount, int method, int fade, bool interruptable, int instanceID", run_effect_blemishfix),
    FW_SLOT(48, effect_cartoonizer, Yes, Core, Deterministic, "int dog1_width, int dog2_width, int lower_intensity, int upper_intensity, int median_width, int fade, bool interruptable, int instanceID", &run_effect_cartoonizer),
    FW_SLOT(49, effect_cinerama, Yes, Core, Deterministic, "int fade, bool interruptable, int instanceID", run_effect_cinerama),
    FW_SLOT(50, effect_comicboom, Yes, Core, Deterministic, "int lines, int brightness, byte[] overlay, int overlay_width, int overlay_height, int fade, bool interruptable, int instanceID", &run_effect_comicboom),
    FW_SLOT(51, effect_contours, Yes, Core, Deterministic, "int lines, int brightness, int contrast, int fade, bool interruptable, int instanceID", &run_effect_contours),
    FW_SLOT(52, effect_crossprocess, Yes, Core, Deterministic, "int mode, int fade, bool interruptable, int instanceID", run_effect_crossprocess),
    FW_SLOT(53, effect_crossprocessing, Yes, Core, Deterministic, "float contrast, float amount, int mode, int fade, bool interruptable, int instanceID", run_effect_crossprocessing),
    FW_SLOT(54, effect_custom_enhance, Yes, Core, Deterministic, "float hist_s, float saturation, int fade, bool interruptable, int instanceID", run_effect_custom_enhance),
    FW_SLOT(55, effect_dusk, Yes, Core, Deterministic, "float vignette, int fade, bool interruptable, int instanceID", run_effect_dusk),
    FW_SLOT(56, effect_fattal, Yes, Core, Deterministic, "float alfa, float beta, float saturation, float noise, int mode, int internal_width, int internal_height, int fade, bool interruptable, int instanceID", &run_effect_fattal),
    FW_SLOT(57, effect_focalsoften, Yes, Core, Deterministic, "int blur, int center_x, int center_y, int radius, int hardness, int mode, int fade, bool interruptable, int instanceID", &run_effect_focalsoften),
    FW_SLOT(58, effect_focalzoom, Yes, Core, Deterministic, "int blur, int center_x, int center_y, int radius, int hardness, int blend_mode, int fade, bool interruptable, int instanceID", &run_effect_focalzoom),
    FW_SLOT(59, effect_grannyspaper, Yes, Core, Deterministic, "int lines, int brightness, int contrast, byte[] overlay1, int overlay1_width, int overlay1_height, byte[] overlay2, int overlay2_width, int overlay2_height, int fade, bool interruptable, int instanceID", &run_effect_grannyspaper),
    FW_SLOT(60, effect_halftonedots, Yes, Core, Deterministic, "int radius, int contrast, int fade, bool interruptable, int instanceID", &run_effect_halftonedots),
    FW_SLOT(61, effect_hdr, Yes, Core, Deterministic, "int blur, float unsharp, float saturation, int mode, int fade, bool interruptable, int instanceID", &run_effect_hdr),
    FW_SLOT(62, effect_holgaart1, Yes, Core, Deterministic, "int left, int right, int fade, bool interruptable, int instanceID", run_effect_holgaart1),
    FW_SLOT(63, effect_holgaart4, Yes, Core, Deterministic, "int left, int right, int v, byte[] overlay, int overlay_width, int overlay_height, int fade, bool interruptable, int instanceID", run_effect_holgaart4),
    FW_SLOT(64, effect_lomo, Yes, Core, Deterministic, "float v, float contrast, float amount, int mode, int fade, bool interruptable, int instanceID", run_effect_lomo),
    FW_SLOT(65, effect_motionblur, Yes, Core, Deterministic, "int distance, int angle, bool colorize, int hue, int s, int v, int noise, int fade, bool interruptable, int instanceID", &run_effect_motionblur),
    FW_SLOT(66, effect_neoncola, Yes, Core, Deterministic, "int lines, int brightness, int contrast, int fade, bool interruptable, int instanceID", &run_effect_neoncola),
    FW_SLOT(67, effect_orton, Yes, Core, Deterministic, "int blur_width, int lower_intensity, int upper_intensity, int fade, bool interruptable, int instanceID", &run_effect_orton),
    FW_SLOT(68, effect_pastelperfect, Yes, Core, Deterministic, "int lines, int brightness, int contrast, byte[] overlay, int overlay_width, int overlay_height, int fade, bool interruptable, int instanceID", &run_effect_pastelperfect),
    FW_SLOT(69, effect_pencil, Yes, Core, Deterministic, "float amount, float length, float details, int fade, bool interruptable, int instanceID", &run_effect_pencil),
    FW_SLOT(70, effect_posterize, Yes, Core, Deterministic, "int colors, int details, int fade, bool interruptable, int instanceID", &run_effect_posterize),
    FW_SLOT(71, effect_sharpen_dodger, Yes, Core, Deterministic, "int fade, bool interruptable, int instanceID", run_effect_sharpen_dodger),
    FW_SLOT(72, effect_sketcher, Yes, Core, Deterministic, "int dog1_width, int dog2_width, int lower_intensity, int upper_intensity, int color1, int color2, int mode, int fade, bool interruptable, int instanceID", &run_effect_sketcher),
    FW_SLOT(73, effect_sketchup, Yes, Core, Deterministic, "int lines, int brightness, int contrast, byte[] overlay, int overlay_width, int overlay_height, int fade, bool interruptable, int instanceID", &run_effect_sketchup),
    FW_SLOT(74, effect_smartblur, Yes, Core, Deterministic, "int max_blur, int amount, int fade, bool interruptable, int instanceID", &run_effect_smartblur),
    FW_SLOT(75, effect_soften, Yes, Core, Deterministic, "int blur, int fade, bool interruptable, int instanceID", &run_effect_soften),
    FW_SLOT(76, effect_stenciler, Yes, Core, Deterministic, "float fade_borders, int median_width, int intensity_shift, float gamma, int color, byte[] overlay, int overlay_width, int overlay_height, int fade, bool interruptable, int instanceID", &run_effect_stenciler),
    FW_SLOT(77, effect_sunlesstan, Yes, Core, Deterministic, "int mode, int fade, bool interruptable, int instanceID", run_effect_sunlesstan),
    FW_SLOT(78, effect_tranquil, Yes, Core, Deterministic, "int contrast, int brightness, int fade, bool interruptable, int instanceID", run_effect_tranquil),
    FW_SLOT(79, effect_unitedcolors, Yes, Core, Deterministic, "int mode, int color1, int color2, int fade, bool interruptable, int instanceID", &run_effect_unitedcolors),
    FW_SLOT(80, effect_vignette, Yes, Core, Deterministic, "int color, int radius, int algorithm, int fade, bool interruptable, int instanceID", run_effect_vignette),
    FW_SLOT(81, effect_vintage, Yes, Core, Deterministic, "float amount, int mode, int fade, bool interruptable, int instanceID", run_effect_vintage),
    FW_SLOT(82, effect_vintage_ivory, Yes, Core, Deterministic, "int fade, bool interruptable, int instanceID", run_effect_vintage_ivory),
    FW_SLOT(83, effect_yestercolor, Yes, Core, Deterministic, "int color, int draw_round_corner, int fade, bool interruptable, int instanceID", run_effect_yestercolor),
    FW_SLOT(84, effect_RadialBlur_rows, No, Core, Deterministic, "float blurSize, float blurMinSize, float blurMaxSize, float centerXInPercent, float centerYInPercent, int first_row, bool interruptable, int instanceID", &run_effect_RadialBlur_rows),
    FW_SLOT(85, effect_fishEye_rows, No, Core, Deterministic, "float centerXInPercent, float centerYInPercent, float radiusInPercent, int first_row, bool interruptable, int instanceID", &run_effect_fishEye_rows),
    FW_SLOT(86, effect_caricature_rows, No, Core, Deterministic, "float centerXInPercent, float centerYInPercent, float radiusInPercent, int first_row, bool interruptable, int instanceID", &run_effect_caricature_rows),
    FW_SLOT(87, effect_bathroom2_rows, No, Ignored, Deterministic, "float centerXInPercent, float centerYInPercent, float radiusInPercent, int first_row, bool interruptable, int instanceID", &run_effect_bathroom2_rows),
    FW_SLOT(88, effect_swirled_rows, No, Core, Deterministic, "float centerXInPercent, float centerYInPercent, float radiusInPercent, float angle, int first_row, bool interruptable, int instanceID", &run_effect_swirled_rows),
    FW_SLOT(89, effect_cartoonizer_levels, No, Core, Deterministic, "int dog1_width, int dog2_width, int first_row, bool interruptable, int instanceID", &run_effect_cartoonizer_levels),
    FW_SLOT(90, effect_cartoonizer_rows, No, Core, Deterministic, "int dog1_width, int dog2_width, int lower_intensity, int upper_intensity, int median_width, int fade, int line_low, int line_high, int first_row, bool interruptable, int instanceID", &run_effect_cartoonizer_rows),
    FW_SLOT(91, effect_motionblur_rows, No, Core, Deterministic, "int distance, int angle, bool colorize, int hue, int s, int v, int noise, int fade, int first_row, bool interruptable, int instanceID", &run_effect_motionblur_rows),
    FW_SLOT(92, resizeImage_8888_rows, No, Ignored, Deterministic, "int picture_height, int first_row", &run_resizeImage_8888_rows),
    FW_SLOT(93, effect_fattal_luminance, No, Core, Deterministic, "float alfa, float beta, float noise, int mode, bool interruptable, int instanceID", &run_effect_fattal_luminance),
    FW_SLOT(94, effect_fattal_rows, No, Core, Deterministic, "float saturation, int fade, byte[] working_plane, int working_plane_width, int working_plane_height, int first_row, bool interruptable, int instanceID", &run_effect_fattal_rows),
    FW_SLOT(95, effect_pencil_field, No, Core, Deterministic, "int first_row, bool interruptable, int instanceID", &run_effect_pencil_field),
    FW_SLOT(96, effect_pencil_strokes, No, Core, Deterministic, "float length, float details, int first_row, bool interruptable, int instanceID", &run_effect_pencil_strokes),
    FW_SLOT(97, effect_pencil_rows, No, Core, Deterministic, "byte[] strokes, int strokes_width, int strokes_height, float amount, int fade, int first_row, bool interruptable, int instanceID", &run_effect_pencil_rows),
};
// clang-format on

#undef FW_SLOT
#undef FW_TABLE_OP

}  // namespace

// The span points straight at the constant array, so no row is copied and it stays valid until the
// program ends. Element i is the row run_static uses for index i: slot_table()[14] describes
// effect_pixelize, which run_static(14, call) runs. The first five rows hold null in their last
// three fields, so test those before use.
std::span<const SlotEntry> slot_table() { return kSlots; }

// Returns what the static's own function returns, or ERR_NOT_BUILT, ERR_NO_MEMORY or
// ERR_UNEXPECTED when that function is absent or throws. The caller fills call with the arguments
// of the static chosen by index, because they are read by position and type. The call is changed:
// its interrupt field is overwritten and is not cleared again on return. A pointer left there
// leads into the process-wide flag table and speaks for this run only while its identifier stays
// claimed.
int32_t run_static(int32_t index, StaticCall& call)
{
    // The row is picked by its place in the array, not by a search for a matching index field, so
    // the two must agree. The index has to be from 0 to kStaticCount - 1; it is used as given.
    const SlotEntry& entry = kSlots[index];
    // Rows made by FW_TABLE_OP leave here, before anything in call is read or changed. For
    // example, run_static(3, call) finds interruptEffectInstance, whose run function is null, and
    // returns ERR_NOT_BUILT with call.interrupt as it was. The test has to come before the call
    // below, since calling a null function pointer is undefined behaviour. Identifiers therefore
    // cannot be claimed, released or interrupted through this function.
    if (entry.run == nullptr) {
        return ERR_NOT_BUILT;
    }
    // Clearing first means a StaticCall used for a second run does not carry over the flag of the
    // first. It also settles the rows marked Flag::Ignored: they run with a null flag even when
    // their arguments include interruptable and instanceID, as with effect_water.
    call.interrupt = nullptr;
    // Only Core rows are sure to end in the bool and int read below. Row 92,
    // resizeImage_8888_rows, is marked Ignored and ends in int picture_height and int first_row;
    // reading it the same way would take the picture height for the bool and the first row for an
    // identifier. Before marking a row Core, check that its signature ends in the right pair.
    if (entry.flag == Flag::Core) {
        // Counting from the end finds the pair however many arguments come before it. With five
        // arguments the pair sits at places 3 and 4, with eleven at 9 and 10. A new parameter of a
        // Core static therefore goes before interruptable, never after instanceID.
        const int32_t n = call.size();
        // flag_for gives null when interruptable is false or the identifier is outside 0 to 1023;
        // the work then runs without a flag and no error is reported here. Otherwise the pointer
        // is the live slot, not a copy: with true and 7 it points at slot 7, and a later
        // interrupt(7) turns the 0 there into 1 while the work runs. Keep the identifier claimed
        // until run_static returns; if it were released and obtained again meanwhile, this run
        // would be watching a slot that belongs to another task.
        call.interrupt = interrupt_flag_table().flag_for(call.at<bool>(n - 2), call.at<int32_t>(n - 1));
    }
    // Exceptions from the run function end here and reach the caller as a code. The try holds that
    // function alone; the lookup and the reading of the two arguments come before it. The handlers
    // roll nothing back, so whatever the function wrote before it threw stays written.
    try {
        // The function's own result is passed on unchecked. It is called on the caller's thread
        // and run_static waits for it, so while that thread is busy a request to interrupt has to
        // come from another one.
        return entry.run(call);
    } catch (const std::bad_alloc&) {
        // Catching the base by reference also covers std::bad_array_new_length, which new throws
        // for a negative or too large array length. A std::vector asked to grow past max_size
        // throws std::length_error instead, which is no bad_alloc and so ends up as
        // ERR_UNEXPECTED.
        return ERR_NO_MEMORY;
    } catch (...) {
        // Takes everything else that is thrown, including types that do not derive from
        // std::exception. The type and message are lost here, so a run function that wants its
        // caller to tell failures apart must return a code of its own rather than throw. This
        // handler has to stay last, as C++ allows none after it.
        return ERR_UNEXPECTED;
    }
}

}  // namespace Filterwerk
