/*
 * Implements the statics object through which a caller reaches the effects and the interrupt
 * flags. An effect call goes from its virtual method to dispatch, which builds a fresh StaticCall
 * and hands it with a fixed slot index to run_static, whose code comes back unchanged. The
 * interrupt methods go to interrupt_flag_table() instead. The object has no fields of its own; its
 * reference count is a file-level atomic, which DllCanUnloadNow reads through
 * statics_reference_count. A caller gains a reference through DllGetActivationFactory,
 * QueryInterface or AddRef and gives it back with Release.
 */
#include "effects-engine/src/statics/EffectsWrapperStatics.h"

#include <atomic>
#include <cstring>

#include "effects-engine/src/statics/InterruptFlagTable.h"
#include "effects-engine/src/statics/SlotTable.h"
#include "effects-engine/src/statics/StaticCall.h"

// Works only where the enclosing method's parameters bear exactly these names. The order fixes
// positions 0 to 7 of the pack, counted from zero: source length, pointer, width, height, then the
// same four for the destination. An effect's own first parameter therefore lands at position 8,
// and a change here would shift the parameters of all effects that use it.
#define FW_PIXEL_ARGS src_length, src, src_width, src_height, dst_length, dst, dst_width, dst_height

namespace Filterwerk {

namespace {

// Kept outside the object so that statics_reference_count can read it without creating the object.
// Atomic, as references may be taken and given back on several threads at once.
std::atomic<uint32_t> g_references{0};

// GetIids hands out the address of this array, so it needs static storage: it stays valid after
// the call and the caller has nothing to free. Its length must agree with the count written there.
const char* const kInterfaceNames[] = {kStaticsInterfaceName};

// Every effect static packs its arguments and runs its slot-table entry.
class EffectsWrapperStatics final : public IEffectsWrapperStatics {
public:
    int32_t QueryInterface(const char* interfaceName, void** object) override
    {
        // Tested before anything is written, so with a null name *object keeps its old value; an
        // unknown name, by contrast, clears it to null.
        if (object == nullptr || interfaceName == nullptr) {
            return ERR_NULL_REFERENCE;
        }
        // Compares the text and not the address, so a caller's own copy of the name matches. The
        // match is exact, including case.
        if (std::strcmp(interfaceName, kStaticsInterfaceName) != 0) {
            *object = nullptr;
            return ERR_NOT_BUILT;
        }
        // Counted before the pointer is handed out: the caller owns this reference and owes one
        // Release for it. The cast below makes the void pointer hold the interface's address,
        // which is the type a caller must cast it back to.
        AddRef();
        *object = static_cast<IEffectsWrapperStatics*>(this);
        return OK;
    }
    // fetch_add yields the value before the addition, so one is added again to report the new
    // count: from 0 it stores 1 and returns 1.
    uint32_t AddRef() override { return g_references.fetch_add(1) + 1; }
    uint32_t Release() override
    {
        // A plain fetch_sub at 0 would wrap to 4294967295 and the count would then hold the
        // library loaded. The loop subtracts only from a count above 0; when another thread
        // changes the count first, or the weak exchange fails for no reason, current is reloaded
        // and tested again.
        uint32_t current = g_references.load();
        while (current > 0 && !g_references.compare_exchange_weak(current, current - 1)) {
        }
        // After a successful exchange current still holds the old count, so 2 returns 1 and 1
        // returns 0. A surplus Release finds 0, leaves it and returns 0. Nothing is deleted at 0,
        // as the object is a function-local static.
        return current > 0 ? current - 1 : 0;
    }
    int32_t GetIids(uint32_t* count, const char* const** interfaceNames) override
    {
        // With either pointer null neither output is written, so a caller must look at the result
        // code before it reads the count or the names.
        if (count == nullptr || interfaceNames == nullptr) {
            return ERR_NULL_REFERENCE;
        }
        *count = 1;
        *interfaceNames = kInterfaceNames;
        return OK;
    }
    // The same constant that DllGetActivationFactory compares the requested class id with, so the
    // name reported here is the one the object is activated by.
    const char* GetRuntimeClassName() override { return kRuntimeClassName; }
    int32_t GetTrustLevel() override { return 0; }

    // This method and the next four share one table, so the id that obtain returns is the one to
    // give to interrupt, is_interrupted and release. They bypass dispatch and have no slot index;
    // the indices in this class begin at 5.
    void initInterruptFlags() override { interrupt_flag_table().init(); }
    int32_t obtainEffectInstanceIdentifier() override { return interrupt_flag_table().obtain(); }
    void releaseEffectInstanceIdentifier(int32_t id) override { interrupt_flag_table().release(id); }
    void interruptEffectInstance(int32_t id) override { interrupt_flag_table().interrupt(id); }
    // taskId is passed to the same table as the ids of the methods above; it is not a separate
    // kind of number.
    bool isInterrupted(int32_t taskId) override { return interrupt_flag_table().is_interrupted(taskId); }

    // The pack ends at position 7: there is no interruptable flag and no instance id, so a call
    // carries nothing that would tie it to an entry of the interrupt table.
    int32_t resizeImage_8888(FILTERWERK_PIXEL_ARRAYS) override
    {
        return dispatch(5, FW_PIXEL_ARGS);
    }
    // cell_size is a float here and an int32_t in effect_color_grid below. dispatch deduces each
    // type from the argument, so the signature decides what StaticArg is built from, and changing
    // a type here changes what slot 6 receives.
    int32_t effect_colored_dots(FILTERWERK_PIXEL_ARRAYS, float cell_size, bool center_to_image, int32_t hue, int32_t saturation, int32_t screen, int32_t background_color, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        // Traced through the pack: cell_size is at 8, center_to_image at 9, fade at 14,
        // interruptable at 15 and instanceID at 16, which makes 17 arguments.
        return dispatch(6, FW_PIXEL_ARGS, cell_size, center_to_image, hue, saturation, screen, background_color, fade, interruptable, instanceID);
    }
    int32_t effect_color_grid(FILTERWERK_PIXEL_ARRAYS, int32_t cell_size, int32_t line_width, int32_t dissolve, int32_t hue_shift, bool interruptable, int32_t instanceID) override
    {
        return dispatch(7, FW_PIXEL_ARGS, cell_size, line_width, dissolve, hue_shift, interruptable, instanceID);
    }
    int32_t effect_tiny_planet(FILTERWERK_PIXEL_ARRAYS, float scale, int32_t distance, bool interruptable, int32_t instanceID) override
    {
        return dispatch(8, FW_PIXEL_ARGS, scale, distance, interruptable, instanceID);
    }
    int32_t effect_colors_preserved(uint32_t src_length, const uint8_t* src, int32_t src_width, int32_t src_height, uint32_t dst_length, uint8_t* dst) override
    {
        // Written out in full because this static has no destination width and height, so
        // FW_PIXEL_ARGS does not fit. The pack has six arguments, and its destination length and
        // pointer are at the usual positions 4 and 5.
        return dispatch(9, src_length, src, src_width, src_height, dst_length, dst);
    }
    int32_t pyramid_noisereduction(FILTERWERK_PIXEL_ARRAYS, float lumo_sigma, float chromo_sigma, float details, float contrast, float saturation, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return dispatch(10, FW_PIXEL_ARGS, lumo_sigma, chromo_sigma, details, contrast, saturation, fade, interruptable, instanceID);
    }
    int32_t effect_RadialBlur(FILTERWERK_PIXEL_ARRAYS, float blurSize, float blurMinSize, float blurMaxSize, float centerXInPercent, float centerYInPercent, bool interruptable, int32_t instanceID) override
    {
        // Five floats, a bool and an int32_t follow the pictures, the same types as in
        // effect_water (13) and effect_popart (31). The compiler cannot tell these packs apart;
        // the index alone selects the effect.
        return dispatch(11, FW_PIXEL_ARGS, blurSize, blurMinSize, blurMaxSize, centerXInPercent, centerYInPercent, interruptable, instanceID);
    }
    int32_t effect_lens_blur(FILTERWERK_PIXEL_ARRAYS, int32_t fade, int32_t threshold_lm, int32_t threshold_rm, int32_t R, int32_t shape, int32_t multi, bool interruptable, int32_t instanceID) override
    {
        // fade comes first here, at position 8, whereas many other effects have it last before
        // interruptable. The order must follow this signature and not that habit.
        return dispatch(12, FW_PIXEL_ARGS, fade, threshold_lm, threshold_rm, R, shape, multi, interruptable, instanceID);
    }
    int32_t effect_water(FILTERWERK_PIXEL_ARRAYS, float centreXPercent, float centreYPercent, float radiusPercent, float wavebloom, float phase, bool interruptable, int32_t instanceID) override
    {
        return dispatch(13, FW_PIXEL_ARGS, centreXPercent, centreYPercent, radiusPercent, wavebloom, phase, interruptable, instanceID);
    }
    int32_t effect_pixelize(FILTERWERK_PIXEL_ARRAYS, int32_t n, bool interruptable, int32_t instanceID) override
    {
        return dispatch(14, FW_PIXEL_ARGS, n, interruptable, instanceID);
    }
    int32_t effect_drama(FILTERWERK_PIXEL_ARRAYS, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        // The shortest form with a fade: fade at 8, interruptable at 9, instanceID at 10. Several
        // effects below have exactly this pack, so a copied forwarder with an unchanged index
        // would compile and run the other effect.
        return dispatch(15, FW_PIXEL_ARGS, fade, interruptable, instanceID);
    }
    int32_t effect_retro(FILTERWERK_PIXEL_ARRAYS, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return dispatch(16, FW_PIXEL_ARGS, fade, interruptable, instanceID);
    }
    int32_t effect_invert(FILTERWERK_PIXEL_ARRAYS, float deltaSatur, float hue, bool inv, bool interruptable, int32_t instanceID) override
    {
        // inv is an effect parameter at position 10 and interruptable the bool at 11. Both have
        // the same type, so exchanging them would go unnoticed by the compiler.
        return dispatch(17, FW_PIXEL_ARGS, deltaSatur, hue, inv, interruptable, instanceID);
    }
    int32_t effect_polygonize(FILTERWERK_PIXEL_ARRAYS, float density, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return dispatch(18, FW_PIXEL_ARGS, density, fade, interruptable, instanceID);
    }
    int32_t effect_sunny(FILTERWERK_PIXEL_ARRAYS, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return dispatch(19, FW_PIXEL_ARGS, fade, interruptable, instanceID);
    }
    int32_t effect_crisp4(FILTERWERK_PIXEL_ARRAYS, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return dispatch(20, FW_PIXEL_ARGS, fade, interruptable, instanceID);
    }
    int32_t effect_vibrant12(FILTERWERK_PIXEL_ARRAYS, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return dispatch(21, FW_PIXEL_ARGS, fade, interruptable, instanceID);
    }
    int32_t effect_teethWhiten(FILTERWERK_PIXEL_ARRAYS, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return dispatch(22, FW_PIXEL_ARGS, fade, interruptable, instanceID);
    }
    int32_t effect_shear(FILTERWERK_PIXEL_ARRAYS, int32_t shape, float angle, float distance, float scale, bool interruptable, int32_t instanceID) override
    {
        // The int32_t shape leads and the three floats follow, so position 8 holds an integer
        // here, unlike in the blur and water packs.
        return dispatch(23, FW_PIXEL_ARGS, shape, angle, distance, scale, interruptable, instanceID);
    }
    int32_t fade_Effects(FILTERWERK_PIXEL_ARRAYS, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return dispatch(24, FW_PIXEL_ARGS, fade, interruptable, instanceID);
    }
    int32_t effect_Sharpen(FILTERWERK_PIXEL_ARRAYS, int32_t bias, float scale, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        // effect_embossConvolution (33) takes the same types in the same order: bias as an integer
        // at 8, scale as a float at 9, fade at 10.
        return dispatch(25, FW_PIXEL_ARGS, bias, scale, fade, interruptable, instanceID);
    }
    int32_t effect_redeye(FILTERWERK_PIXEL_ARRAYS, int32_t centerX, int32_t centerY, int32_t radius, bool interruptable, int32_t instanceID) override
    {
        return dispatch(26, FW_PIXEL_ARGS, centerX, centerY, radius, interruptable, instanceID);
    }
    int32_t effect_coloreye(FILTERWERK_PIXEL_ARRAYS, float hue, float deltaSaturation, int32_t x, int32_t y, float radius, int32_t pointcount, bool interruptable, int32_t instanceID) override
    {
        // The centre is at 10 and 11, after two floats, and radius is a float at 12. effect_redeye
        // above has its centre at 8 and 9 and an integer radius at 10, so the two packs cannot
        // stand in for each other.
        return dispatch(27, FW_PIXEL_ARGS, hue, deltaSaturation, x, y, radius, pointcount, interruptable, instanceID);
    }
    int32_t effect_Warming_Amber(FILTERWERK_PIXEL_ARRAYS, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return dispatch(28, FW_PIXEL_ARGS, fade, interruptable, instanceID);
    }
    int32_t effect_Seafoam(FILTERWERK_PIXEL_ARRAYS, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return dispatch(29, FW_PIXEL_ARGS, fade, interruptable, instanceID);
    }
    int32_t effect_Film(FILTERWERK_PIXEL_ARRAYS, float lowLevel, float highLevel, float lowOutputLevel, float highOutputLevel, float gamma, int32_t desaturate, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        // Five floats take positions 8 to 12 in the order low input, high input, low output, high
        // output, gamma; desaturate and fade follow as integers at 13 and 14.
        return dispatch(30, FW_PIXEL_ARGS, lowLevel, highLevel, lowOutputLevel, highOutputLevel, gamma, desaturate, fade, interruptable, instanceID);
    }
    int32_t effect_popart(FILTERWERK_PIXEL_ARRAYS, float hue1, float hue2, float hue3, float hue4, float deltaSaturatio, bool interruptable, int32_t instanceID) override
    {
        return dispatch(31, FW_PIXEL_ARGS, hue1, hue2, hue3, hue4, deltaSaturatio, interruptable, instanceID);
    }
    int32_t effect_popart2(FILTERWERK_PIXEL_ARRAYS, float hue1, float hue2, float hue3, float hue4, float deltaSaturatio, float position, bool interruptable, int32_t instanceID) override
    {
        // The pack of effect_popart with position inserted at 13, after deltaSaturatio, which
        // moves interruptable from 13 to 14 and instanceID from 14 to 15.
        return dispatch(32, FW_PIXEL_ARGS, hue1, hue2, hue3, hue4, deltaSaturatio, position, interruptable, instanceID);
    }
    int32_t effect_embossConvolution(FILTERWERK_PIXEL_ARRAYS, int32_t bias, float scale, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return dispatch(33, FW_PIXEL_ARGS, bias, scale, fade, interruptable, instanceID);
    }
    int32_t effect_bathroom2(FILTERWERK_PIXEL_ARRAYS, float centerXInPercent, float centerYInPercent, float radiusInPercent, bool interruptable, int32_t instanceID) override
    {
        // Centre and radius at 8 to 10, the same pack as effect_fishEye (38) and effect_caricature
        // (39). effect_swirled (37) adds its angle at 11.
        return dispatch(34, FW_PIXEL_ARGS, centerXInPercent, centerYInPercent, radiusInPercent, interruptable, instanceID);
    }
    int32_t effect_bathroom1(FILTERWERK_PIXEL_ARRAYS, bool interruptable, int32_t instanceID) override
    {
        // No parameters of its own, so interruptable follows the pictures directly at 8 and
        // instanceID is at 9.
        return dispatch(35, FW_PIXEL_ARGS, interruptable, instanceID);
    }
    int32_t effect_cylinderMirror(FILTERWERK_PIXEL_ARRAYS, bool interruptable, int32_t instanceID) override
    {
        return dispatch(36, FW_PIXEL_ARGS, interruptable, instanceID);
    }
    int32_t effect_swirled(FILTERWERK_PIXEL_ARRAYS, float centerXInPercent, float centerYInPercent, float radiusInPercent, float angle, bool interruptable, int32_t instanceID) override
    {
        return dispatch(37, FW_PIXEL_ARGS, centerXInPercent, centerYInPercent, radiusInPercent, angle, interruptable, instanceID);
    }
    int32_t effect_fishEye(FILTERWERK_PIXEL_ARRAYS, float centerXInPercent, float centerYInPercent, float radiusInPercent, bool interruptable, int32_t instanceID) override
    {
        return dispatch(38, FW_PIXEL_ARGS, centerXInPercent, centerYInPercent, radiusInPercent, interruptable, instanceID);
    }
    int32_t effect_caricature(FILTERWERK_PIXEL_ARRAYS, float centerXInPercent, float centerYInPercent, float radiusInPercent, bool interruptable, int32_t instanceID) override
    {
        return dispatch(39, FW_PIXEL_ARGS, centerXInPercent, centerYInPercent, radiusInPercent, interruptable, instanceID);
    }
    int32_t effect_mirrors(FILTERWERK_PIXEL_ARRAYS, int32_t flipMode, int32_t mode, int32_t offsetPercent, bool interruptable, int32_t instanceID) override
    {
        // flipMode and mode are both int32_t and adjacent, at 8 and 9; exchanged, they would still
        // compile.
        return dispatch(40, FW_PIXEL_ARGS, flipMode, mode, offsetPercent, interruptable, instanceID);
    }
    int32_t effect_sepia(FILTERWERK_PIXEL_ARRAYS, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return dispatch(41, FW_PIXEL_ARGS, fade, interruptable, instanceID);
    }
    int32_t effect_oil(FILTERWERK_PIXEL_ARRAYS, float scale, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return dispatch(42, FW_PIXEL_ARGS, scale, fade, interruptable, instanceID);
    }
    int32_t effect_acquarello(FILTERWERK_PIXEL_ARRAYS, int32_t lines, int32_t brightness, int32_t contrast, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        // Lines, brightness and contrast are at 8 to 10 and fade at 11, as in effect_contours (51)
        // and effect_neoncola (66).
        return dispatch(43, FW_PIXEL_ARGS, lines, brightness, contrast, fade, interruptable, instanceID);
    }
    int32_t effect_blackandwhite(FILTERWERK_PIXEL_ARRAYS, int32_t mode, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return dispatch(44, FW_PIXEL_ARGS, mode, fade, interruptable, instanceID);
    }
    int32_t effect_blackandwhite_8(FILTERWERK_PIXEL_ARRAYS, uint32_t colors_length, const uint8_t* colors, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        // colors is an array given by length and pointer alone, at 8 and 9. It has no width and
        // height, so it lacks the four-part form of an overlay, and fade follows at once at 10.
        return dispatch(45, FW_PIXEL_ARGS, colors_length, colors, fade, interruptable, instanceID);
    }
    int32_t effect_bleaching(FILTERWERK_PIXEL_ARRAYS, int32_t lines, int32_t brightness, int32_t contrast, uint32_t overlay_length, const uint8_t* overlay, int32_t overlay_width, int32_t overlay_height, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        // An overlay travels as four neighbouring arguments: length at 11, then pointer, width and
        // height at 12 to 14. open_caller_order relies on that grouping, since it is told the
        // length's position and takes the other three to follow it.
        return dispatch(46, FW_PIXEL_ARGS, lines, brightness, contrast, overlay_length, overlay, overlay_width, overlay_height, fade, interruptable, instanceID);
    }
    int32_t effect_blemishfix(FILTERWERK_PIXEL_ARRAYS, int32_t center_x, int32_t center_y, int32_t radius, int32_t amount, int32_t method, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return dispatch(47, FW_PIXEL_ARGS, center_x, center_y, radius, amount, method, fade, interruptable, instanceID);
    }
    int32_t effect_cartoonizer(FILTERWERK_PIXEL_ARRAYS, int32_t dog1_width, int32_t dog2_width, int32_t lower_intensity, int32_t upper_intensity, int32_t median_width, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        // The widths are at 8 and 9, the two intensities at 10 and 11, median_width at 12 and fade
        // at 13. All six are int32_t, so their order rests on this line alone.
        return dispatch(48, FW_PIXEL_ARGS, dog1_width, dog2_width, lower_intensity, upper_intensity, median_width, fade, interruptable, instanceID);
    }
    int32_t effect_cinerama(FILTERWERK_PIXEL_ARRAYS, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return dispatch(49, FW_PIXEL_ARGS, fade, interruptable, instanceID);
    }
    int32_t effect_comicboom(FILTERWERK_PIXEL_ARRAYS, int32_t lines, int32_t brightness, uint32_t overlay_length, const uint8_t* overlay, int32_t overlay_width, int32_t overlay_height, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        // With no contrast parameter the overlay's length is at 10, one place earlier than in
        // effect_bleaching.
        return dispatch(50, FW_PIXEL_ARGS, lines, brightness, overlay_length, overlay, overlay_width, overlay_height, fade, interruptable, instanceID);
    }
    int32_t effect_contours(FILTERWERK_PIXEL_ARRAYS, int32_t lines, int32_t brightness, int32_t contrast, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return dispatch(51, FW_PIXEL_ARGS, lines, brightness, contrast, fade, interruptable, instanceID);
    }
    int32_t effect_crossprocess(FILTERWERK_PIXEL_ARRAYS, int32_t mode, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return dispatch(52, FW_PIXEL_ARGS, mode, fade, interruptable, instanceID);
    }
    int32_t effect_crossprocessing(FILTERWERK_PIXEL_ARRAYS, float contrast, float amount, int32_t mode, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        // contrast and amount are floats at 8 and 9. effect_lomo (64) puts v before them, which
        // moves contrast, amount, mode and fade one place on.
        return dispatch(53, FW_PIXEL_ARGS, contrast, amount, mode, fade, interruptable, instanceID);
    }
    int32_t effect_custom_enhance(FILTERWERK_PIXEL_ARRAYS, float hist_s, float saturation, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return dispatch(54, FW_PIXEL_ARGS, hist_s, saturation, fade, interruptable, instanceID);
    }
    int32_t effect_dusk(FILTERWERK_PIXEL_ARRAYS, float vignette, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return dispatch(55, FW_PIXEL_ARGS, vignette, fade, interruptable, instanceID);
    }
    int32_t effect_fattal(FILTERWERK_PIXEL_ARRAYS, float alfa, float beta, float saturation, float noise, int32_t mode, int32_t internal_width, int32_t internal_height, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        // saturation sits between beta and noise, at 10, and internal_width and internal_height
        // are at 13 and 14. effect_fattal_luminance below leaves out all three, so its noise is at
        // 10 and not at 11.
        return dispatch(56, FW_PIXEL_ARGS, alfa, beta, saturation, noise, mode, internal_width, internal_height, fade, interruptable, instanceID);
    }
    int32_t effect_focalsoften(FILTERWERK_PIXEL_ARRAYS, int32_t blur, int32_t center_x, int32_t center_y, int32_t radius, int32_t hardness, int32_t mode, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return dispatch(57, FW_PIXEL_ARGS, blur, center_x, center_y, radius, hardness, mode, fade, interruptable, instanceID);
    }
    int32_t effect_focalzoom(FILTERWERK_PIXEL_ARRAYS, int32_t blur, int32_t center_x, int32_t center_y, int32_t radius, int32_t hardness, int32_t blend_mode, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        // The same types and positions as effect_focalsoften; its mode and this blend_mode are
        // both at 13. Only the index, 57 or 58, separates the two calls.
        return dispatch(58, FW_PIXEL_ARGS, blur, center_x, center_y, radius, hardness, blend_mode, fade, interruptable, instanceID);
    }
    int32_t effect_grannyspaper(FILTERWERK_PIXEL_ARRAYS, int32_t lines, int32_t brightness, int32_t contrast, uint32_t overlay1_length, const uint8_t* overlay1, int32_t overlay1_width, int32_t overlay1_height, uint32_t overlay2_length, const uint8_t* overlay2, int32_t overlay2_width, int32_t overlay2_height, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        // Two overlays, each in the four-part form: the first has its length at 11, the second at
        // 15. fade is then at 19 and instanceID at 21, the longest pack in this class with 22
        // arguments.
        return dispatch(59, FW_PIXEL_ARGS, lines, brightness, contrast, overlay1_length, overlay1, overlay1_width, overlay1_height, overlay2_length, overlay2, overlay2_width, overlay2_height, fade, interruptable, instanceID);
    }
    int32_t effect_halftonedots(FILTERWERK_PIXEL_ARRAYS, int32_t radius, int32_t contrast, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return dispatch(60, FW_PIXEL_ARGS, radius, contrast, fade, interruptable, instanceID);
    }
    int32_t effect_hdr(FILTERWERK_PIXEL_ARRAYS, int32_t blur, float unsharp, float saturation, int32_t mode, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        // Integers and floats alternate: blur is an integer at 8, unsharp and saturation are
        // floats at 9 and 10, mode and fade integers at 11 and 12.
        return dispatch(61, FW_PIXEL_ARGS, blur, unsharp, saturation, mode, fade, interruptable, instanceID);
    }
    int32_t effect_holgaart1(FILTERWERK_PIXEL_ARRAYS, int32_t left, int32_t right, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return dispatch(62, FW_PIXEL_ARGS, left, right, fade, interruptable, instanceID);
    }
    int32_t effect_holgaart4(FILTERWERK_PIXEL_ARRAYS, int32_t left, int32_t right, int32_t v, uint32_t overlay_length, const uint8_t* overlay, int32_t overlay_width, int32_t overlay_height, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        // left and right stand at 8 and 9 as in effect_holgaart1; v at 10 and the overlay from 11
        // to 14 then push fade to 15.
        return dispatch(63, FW_PIXEL_ARGS, left, right, v, overlay_length, overlay, overlay_width, overlay_height, fade, interruptable, instanceID);
    }
    int32_t effect_lomo(FILTERWERK_PIXEL_ARRAYS, float v, float contrast, float amount, int32_t mode, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return dispatch(64, FW_PIXEL_ARGS, v, contrast, amount, mode, fade, interruptable, instanceID);
    }
    int32_t effect_motionblur(FILTERWERK_PIXEL_ARRAYS, int32_t distance, int32_t angle, bool colorize, int32_t hue, int32_t s, int32_t v, int32_t noise, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        // colorize is a bool in the midst of integers, at position 10. dispatch takes its
        // arguments by deduced type, so it stays a bool and is not promoted to int as it would be
        // in a C variable argument list.
        return dispatch(65, FW_PIXEL_ARGS, distance, angle, colorize, hue, s, v, noise, fade, interruptable, instanceID);
    }
    int32_t effect_neoncola(FILTERWERK_PIXEL_ARRAYS, int32_t lines, int32_t brightness, int32_t contrast, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return dispatch(66, FW_PIXEL_ARGS, lines, brightness, contrast, fade, interruptable, instanceID);
    }
    int32_t effect_orton(FILTERWERK_PIXEL_ARRAYS, int32_t blur_width, int32_t lower_intensity, int32_t upper_intensity, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return dispatch(67, FW_PIXEL_ARGS, blur_width, lower_intensity, upper_intensity, fade, interruptable, instanceID);
    }
    int32_t effect_pastelperfect(FILTERWERK_PIXEL_ARRAYS, int32_t lines, int32_t brightness, int32_t contrast, uint32_t overlay_length, const uint8_t* overlay, int32_t overlay_width, int32_t overlay_height, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return dispatch(68, FW_PIXEL_ARGS, lines, brightness, contrast, overlay_length, overlay, overlay_width, overlay_height, fade, interruptable, instanceID);
    }
    int32_t effect_pencil(FILTERWERK_PIXEL_ARRAYS, float amount, float length, float details, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return dispatch(69, FW_PIXEL_ARGS, amount, length, details, fade, interruptable, instanceID);
    }
    int32_t effect_posterize(FILTERWERK_PIXEL_ARRAYS, int32_t colors, int32_t details, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return dispatch(70, FW_PIXEL_ARGS, colors, details, fade, interruptable, instanceID);
    }
    int32_t effect_sharpen_dodger(FILTERWERK_PIXEL_ARRAYS, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return dispatch(71, FW_PIXEL_ARGS, fade, interruptable, instanceID);
    }
    int32_t effect_sketcher(FILTERWERK_PIXEL_ARRAYS, int32_t dog1_width, int32_t dog2_width, int32_t lower_intensity, int32_t upper_intensity, int32_t color1, int32_t color2, int32_t mode, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        // color1 and color2 come before mode here, at 12 to 14. effect_unitedcolors (79) has mode
        // first, at 8, and the colours after it.
        return dispatch(72, FW_PIXEL_ARGS, dog1_width, dog2_width, lower_intensity, upper_intensity, color1, color2, mode, fade, interruptable, instanceID);
    }
    int32_t effect_sketchup(FILTERWERK_PIXEL_ARRAYS, int32_t lines, int32_t brightness, int32_t contrast, uint32_t overlay_length, const uint8_t* overlay, int32_t overlay_width, int32_t overlay_height, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return dispatch(73, FW_PIXEL_ARGS, lines, brightness, contrast, overlay_length, overlay, overlay_width, overlay_height, fade, interruptable, instanceID);
    }
    int32_t effect_smartblur(FILTERWERK_PIXEL_ARRAYS, int32_t max_blur, int32_t amount, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return dispatch(74, FW_PIXEL_ARGS, max_blur, amount, fade, interruptable, instanceID);
    }
    int32_t effect_soften(FILTERWERK_PIXEL_ARRAYS, int32_t blur, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return dispatch(75, FW_PIXEL_ARGS, blur, fade, interruptable, instanceID);
    }
    int32_t effect_stenciler(FILTERWERK_PIXEL_ARRAYS, float fade_borders, int32_t median_width, int32_t intensity_shift, float gamma, int32_t color, uint32_t overlay_length, const uint8_t* overlay, int32_t overlay_width, int32_t overlay_height, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        // Five parameters of mixed type precede the overlay, so its length is at 13 and fade at
        // 17.
        return dispatch(76, FW_PIXEL_ARGS, fade_borders, median_width, intensity_shift, gamma, color, overlay_length, overlay, overlay_width, overlay_height, fade, interruptable, instanceID);
    }
    int32_t effect_sunlesstan(FILTERWERK_PIXEL_ARRAYS, int32_t mode, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return dispatch(77, FW_PIXEL_ARGS, mode, fade, interruptable, instanceID);
    }
    int32_t effect_tranquil(FILTERWERK_PIXEL_ARRAYS, int32_t contrast, int32_t brightness, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        // contrast comes before brightness here, the reverse of effect_acquarello, effect_contours
        // and the overlay effects that take both. As both are int32_t, putting them in the more
        // common order would swap them silently.
        return dispatch(78, FW_PIXEL_ARGS, contrast, brightness, fade, interruptable, instanceID);
    }
    int32_t effect_unitedcolors(FILTERWERK_PIXEL_ARRAYS, int32_t mode, int32_t color1, int32_t color2, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return dispatch(79, FW_PIXEL_ARGS, mode, color1, color2, fade, interruptable, instanceID);
    }
    int32_t effect_vignette(FILTERWERK_PIXEL_ARRAYS, int32_t color, int32_t radius, int32_t algorithm, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return dispatch(80, FW_PIXEL_ARGS, color, radius, algorithm, fade, interruptable, instanceID);
    }
    int32_t effect_vintage(FILTERWERK_PIXEL_ARRAYS, float amount, int32_t mode, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return dispatch(81, FW_PIXEL_ARGS, amount, mode, fade, interruptable, instanceID);
    }
    int32_t effect_vintage_ivory(FILTERWERK_PIXEL_ARRAYS, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return dispatch(82, FW_PIXEL_ARGS, fade, interruptable, instanceID);
    }
    int32_t effect_yestercolor(FILTERWERK_PIXEL_ARRAYS, int32_t color, int32_t draw_round_corner, int32_t fade, bool interruptable, int32_t instanceID) override
    {
        return dispatch(83, FW_PIXEL_ARGS, color, draw_round_corner, fade, interruptable, instanceID);
    }
    int32_t effect_RadialBlur_rows(FILTERWERK_PIXEL_ARRAYS, float blurSize, float blurMinSize, float blurMaxSize, float centerXInPercent, float centerYInPercent, int32_t first_row, bool interruptable, int32_t instanceID) override
    {
        // The pack of effect_RadialBlur with first_row added after the effect's own parameters, at
        // 13, so interruptable and instanceID move to 14 and 15. The other _rows versions of
        // fishEye, caricature, bathroom2, swirled and motionblur are extended in the same way.
        return dispatch(84, FW_PIXEL_ARGS, blurSize, blurMinSize, blurMaxSize, centerXInPercent, centerYInPercent, first_row, interruptable, instanceID);
    }
    int32_t effect_fishEye_rows(FILTERWERK_PIXEL_ARRAYS, float centerXInPercent, float centerYInPercent, float radiusInPercent, int32_t first_row, bool interruptable, int32_t instanceID) override
    {
        return dispatch(85, FW_PIXEL_ARGS, centerXInPercent, centerYInPercent, radiusInPercent, first_row, interruptable, instanceID);
    }
    int32_t effect_caricature_rows(FILTERWERK_PIXEL_ARRAYS, float centerXInPercent, float centerYInPercent, float radiusInPercent, int32_t first_row, bool interruptable, int32_t instanceID) override
    {
        return dispatch(86, FW_PIXEL_ARGS, centerXInPercent, centerYInPercent, radiusInPercent, first_row, interruptable, instanceID);
    }
    int32_t effect_bathroom2_rows(FILTERWERK_PIXEL_ARRAYS, float centerXInPercent, float centerYInPercent, float radiusInPercent, int32_t first_row, bool interruptable, int32_t instanceID) override
    {
        return dispatch(87, FW_PIXEL_ARGS, centerXInPercent, centerYInPercent, radiusInPercent, first_row, interruptable, instanceID);
    }
    int32_t effect_swirled_rows(FILTERWERK_PIXEL_ARRAYS, float centerXInPercent, float centerYInPercent, float radiusInPercent, float angle, int32_t first_row, bool interruptable, int32_t instanceID) override
    {
        // angle keeps position 11 from effect_swirled and first_row takes 12, where the version
        // without rows has interruptable.
        return dispatch(88, FW_PIXEL_ARGS, centerXInPercent, centerYInPercent, radiusInPercent, angle, first_row, interruptable, instanceID);
    }
    int32_t effect_cartoonizer_levels(FILTERWERK_PIXEL_ARRAYS, int32_t dog1_width, int32_t dog2_width, int32_t first_row, bool interruptable, int32_t instanceID) override
    {
        // Of the parameters of effect_cartoonizer this takes just the two widths, with first_row
        // at 10; the intensities, median_width and fade go to effect_cartoonizer_rows.
        return dispatch(89, FW_PIXEL_ARGS, dog1_width, dog2_width, first_row, interruptable, instanceID);
    }
    int32_t effect_cartoonizer_rows(FILTERWERK_PIXEL_ARRAYS, int32_t dog1_width, int32_t dog2_width, int32_t lower_intensity, int32_t upper_intensity, int32_t median_width, int32_t fade, int32_t line_low, int32_t line_high, int32_t first_row, bool interruptable, int32_t instanceID) override
    {
        // Positions 8 to 13 match effect_cartoonizer. line_low and line_high are inserted at 14
        // and 15, ahead of first_row at 16, so fade is no longer the last parameter before the
        // row.
        return dispatch(90, FW_PIXEL_ARGS, dog1_width, dog2_width, lower_intensity, upper_intensity, median_width, fade, line_low, line_high, first_row, interruptable, instanceID);
    }
    int32_t effect_motionblur_rows(FILTERWERK_PIXEL_ARRAYS, int32_t distance, int32_t angle, bool colorize, int32_t hue, int32_t s, int32_t v, int32_t noise, int32_t fade, int32_t first_row, bool interruptable, int32_t instanceID) override
    {
        return dispatch(91, FW_PIXEL_ARGS, distance, angle, colorize, hue, s, v, noise, fade, first_row, interruptable, instanceID);
    }
    int32_t resizeImage_8888_rows(FILTERWERK_PIXEL_ARRAYS, int32_t picture_height, int32_t first_row) override
    {
        // picture_height is separate from src_height and dst_height, which stay in the pack at 3
        // and 7. Like resizeImage_8888 this takes no interruptable flag and no instance id, so
        // first_row at 9 ends the pack.
        return dispatch(92, FW_PIXEL_ARGS, picture_height, first_row);
    }
    int32_t effect_fattal_luminance(FILTERWERK_PIXEL_ARRAYS, float alfa, float beta, float noise, int32_t mode, bool interruptable, int32_t instanceID) override
    {
        // Carries alfa, beta, noise and mode of effect_fattal. saturation and fade are left to
        // effect_fattal_rows, and neither of the two takes the internal size.
        return dispatch(93, FW_PIXEL_ARGS, alfa, beta, noise, mode, interruptable, instanceID);
    }
    int32_t effect_fattal_rows(FILTERWERK_PIXEL_ARRAYS, float saturation, int32_t fade, uint32_t working_plane_length, const uint8_t* working_plane, int32_t working_plane_width, int32_t working_plane_height, int32_t first_row, bool interruptable, int32_t instanceID) override
    {
        // The working plane is passed in the four-part form of an overlay, with its length at 10
        // and pointer, width and height at 11 to 13; first_row follows at 14.
        return dispatch(94, FW_PIXEL_ARGS, saturation, fade, working_plane_length, working_plane, working_plane_width, working_plane_height, first_row, interruptable, instanceID);
    }
    int32_t effect_pencil_field(FILTERWERK_PIXEL_ARRAYS, int32_t first_row, bool interruptable, int32_t instanceID) override
    {
        // Takes none of the four parameters of effect_pencil: length and details go to
        // effect_pencil_strokes, amount and fade to effect_pencil_rows.
        return dispatch(95, FW_PIXEL_ARGS, first_row, interruptable, instanceID);
    }
    int32_t effect_pencil_strokes(FILTERWERK_PIXEL_ARRAYS, float length, float details, int32_t first_row, bool interruptable, int32_t instanceID) override
    {
        return dispatch(96, FW_PIXEL_ARGS, length, details, first_row, interruptable, instanceID);
    }
    int32_t effect_pencil_rows(FILTERWERK_PIXEL_ARRAYS, uint32_t strokes_length, const uint8_t* strokes, int32_t strokes_width, int32_t strokes_height, float amount, int32_t fade, int32_t first_row, bool interruptable, int32_t instanceID) override
    {
        // The strokes array comes directly after the pictures, its length at 8, and amount only at
        // 12. In the other statics that take a four-part array, parameters of the effect come
        // before it.
        return dispatch(97, FW_PIXEL_ARGS, strokes_length, strokes, strokes_width, strokes_height, amount, fade, first_row, interruptable, instanceID);
    }

private:
    // Accepts any number and mix of types that StaticArg can be built from, so the compiler checks
    // neither the count nor the order against the slot. Index and argument list must agree with
    // the table entry, and each forwarder above is responsible for its own. The arguments are
    // taken by value, which for an array means the pointer and not its bytes.
    template <class... A>
    static int32_t dispatch(int32_t index, A... args)
    {
        // A new pack for each call, so calls on different threads share none of it. The comma fold
        // pushes strictly from left to right, which is what makes a parameter's place in the list
        // its position in the pack; an empty list would push nothing.
        StaticCall call;
        (call.push(StaticArg{args}), ...);
        // The forwarders test no pointers, lengths or ranges, so whatever the caller gave arrives
        // here as it is, and a refusal can come only from run_static or what it calls.
        return run_static(index, call);
    }
};

}  // namespace

// Does not count a reference: a caller that hands the object out must call AddRef first, as
// DllGetActivationFactory does.
IEffectsWrapperStatics& effects_wrapper_statics()
{
    // Built on the first call, and the language guarantees that threads arriving together see it
    // built once. Later calls return the same object, so its address can be compared and kept.
    static EffectsWrapperStatics statics;
    return statics;
}

// A snapshot: another thread may take or give back a reference right after the load. At 0
// DllCanUnloadNow answers 0, at any other count 1.
uint32_t statics_reference_count() { return g_references.load(); }

}  // namespace Filterwerk
