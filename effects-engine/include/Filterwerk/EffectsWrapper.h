#pragma once
// Public interface of the effects engine libFilterwerk.so, runtime class
// "Filterwerk.EffectsWrapper".
//
// The library exports two C functions: DllGetActivationFactory hands out the
// statics interface below, DllCanUnloadNow tells whether a reference to it is
// still held. The statics interface is an abstract class whose virtual
// methods are the engine's operations; their order is the binary interface
// (callers bind to the slots), so methods are only ever added at the end.
//
// Pixel arrays cross as byte length followed by the pointer to the first
// byte. They belong to the caller, hold 4 bytes per pixel in the order blue,
// green, red, alpha with rows packed (row length = width x 4), and are only
// used during the call. Every static except resizeImage_8888 expects
// dst_width = src_width and dst_height = src_height.
//
// Every effect static returns a result code (ResultCodes.h). A null array
// gives ERR_NULL_REFERENCE and an empty one ERR_OUT_OF_BOUNDS; the program's
// activation layer turns both into exceptions. An array shorter than its
// sizes ask for gives ERR_ARRAY_TOO_SHORT, a destination whose size differs
// from the source ERR_SIZE_MISMATCH; in all these cases nothing is written.
//
// fade runs from 0 (the pure effect) to 100 (the unchanged source).
//
// Float parameters take any value, NaN, the infinities and denormals
// included: no static refuses one, and none leads to a read or write
// outside the arrays. Below, values beyond a range are clamped to it and NaN
// takes its low end, unless a value is named for it:
//   effect_vintage amount, effect_crossprocessing and effect_lomo contrast:
//     clamped to 0..1.
//   effect_fattal: alfa 1e-4..1e4, beta 0..4, noise 0..1e4, saturation
//     0..16; NaN and the infinities take 1, 1, 0 and 1.
//   effect_pencil: amount 0..1000, length 0..100, details -100..100;
//     NaN and the infinities take the low end.
//   effect_stenciler: gamma 0..100 (NaN and infinities 1); fade_borders
//     NaN or infinite is 0.
//   pyramid_noisereduction: details and contrast -1..100, the sigmas and
//     those two 0 when not finite; a saturation that is not finite or not
//     above 0 leaves the saturation as it is.
//   effect_hdr: unsharp -10..10 (0 when not finite); a saturation below
//     0.01 or not finite leaves the saturation as it is.
//   effect_Sharpen and effect_embossConvolution: scale within +-(the
//     picture's longer side), 0 when not finite.
//   effect_shear: scale 0..1000 (the jitter), distance 0..100 (the
//     strokes), each and angle 0 when not finite. effect_tiny_planet: scale
//     1 when not finite.
//   effect_colored_dots: cell_size at most 100; not above 0 (NaN included)
//     copies the source. effect_oil: scale not above 0 copies the source,
//     at most the picture's longer side.
//   effect_polygonize: density NaN is 0.
//   Warps (effect_water, effect_swirled, effect_fishEye, effect_caricature,
//     effect_bathroom2, effect_RadialBlur, effect_popart2's position):
//     centres, radii, angles and phases that are not finite, or whose
//     pixel positions are not, are 0; sample points are clamped into the
//     picture.
// Every other float parameter goes into its formula as it is; the results
// are clamped to the bytes, and a NaN result byte is 0. One exception kept
// for its bytes: a saturation factor above about 139 (pyramid_noisereduction,
// effect_hdr, effect_custom_enhance) wraps the mixer's 16-bit weights.
// interruptable and instanceID: pass true and an identifier obtained from
// obtainEffectInstanceIdentifier to make a run stoppable with
// interruptEffectInstance from another thread; an interrupted run returns 0
// and leaves a partly processed picture, which the caller recognises with
// isInterrupted(instanceID). Statics whose effect does not look at the flag
// accept both parameters and run to the end.
//
// Deterministic: two calls with the same arguments give the same bytes.
// The effects that need a fixed random sequence seed a private generator per
// call; the film grain of effect_cinerama and effect_yestercolor is seeded
// from the picture (its size and histogram), each pixel's value a hash of
// the seed and the pixel's place.
//
// The engine creates no threads; every call runs on the caller's thread.
// Statics may run at the same time on several threads on separate arrays.
// A call allocates its working pictures afresh and releases them before it
// returns: no picture memory stays with the engine or the calling thread
// between calls (a few looks keep tables of fixed size, built once per
// process).
#include <cstdint>

#include "ResultCodes.h"

#if defined(__GNUC__)
#define FILTERWERK_EXPORT __attribute__((visibility("default")))
#else
#define FILTERWERK_EXPORT
#endif

// The six parameters that open the list of nearly every effect static.
#define FILTERWERK_PIXEL_ARRAYS                                                     \
    uint32_t src_length, const uint8_t *src, int32_t src_width, int32_t src_height, \
        uint32_t dst_length, uint8_t *dst, int32_t dst_width, int32_t dst_height

namespace Filterwerk {

inline constexpr const char* kRuntimeClassName = "Filterwerk.EffectsWrapper";
inline constexpr const char* kStaticsInterfaceName = "Filterwerk.IEffectsWrapperStatics";

class IEffectsWrapperStatics {
public:
    // Slots 0-5: object management.
    // Answers 0 and the interface for kStaticsInterfaceName, else ERR_NOT_BUILT.
    virtual int32_t QueryInterface(const char* interfaceName, void** object) = 0;
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;
    virtual int32_t GetIids(uint32_t* count, const char* const** interfaceNames) = 0;
    virtual const char* GetRuntimeClassName() = 0;
    virtual int32_t GetTrustLevel() = 0;

    // Slots 6-10: instance identifiers and interruption. The table of 1024
    // identifiers is atomic: these may be called from any thread.
    // Frees every identifier; call once before the first obtain.
    virtual void initInterruptFlags() = 0;
    // Claims the first free identifier: 0..1023, or -1 when none is free.
    virtual int32_t obtainEffectInstanceIdentifier() = 0;
    virtual void releaseEffectInstanceIdentifier(int32_t id) = 0;
    // Requests the stop of the run with this identifier (only while it runs).
    virtual void interruptEffectInstance(int32_t id) = 0;
    // True when the identifier is free or interrupted; false when it is
    // running and for identifiers outside 0..1023.
    virtual bool isInterrupted(int32_t taskId) = 0;

    // Slots 11-89: the operations (90-97: row forms of seven of them, below).
    // Bicubic resampling of src to the destination's size.
    virtual int32_t resizeImage_8888(FILTERWERK_PIXEL_ARRAYS) = 0;
    virtual int32_t effect_colored_dots(FILTERWERK_PIXEL_ARRAYS, float cell_size, bool center_to_image, int32_t hue,
                                        int32_t saturation, int32_t screen, int32_t background_color, int32_t fade,
                                        bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_color_grid(FILTERWERK_PIXEL_ARRAYS, int32_t cell_size, int32_t line_width, int32_t dissolve,
                                      int32_t hue_shift, bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_tiny_planet(FILTERWERK_PIXEL_ARRAYS, float scale, int32_t distance, bool interruptable,
                                       int32_t instanceID) = 0;
    // Both arrays hold src_width x src_height pixels; dst is read as well:
    // it keeps its luminance and takes the colours of src.
    virtual int32_t effect_colors_preserved(uint32_t src_length, const uint8_t* src, int32_t src_width,
                                            int32_t src_height, uint32_t dst_length, uint8_t* dst) = 0;
    // dst is read (a blurred or earlier result) instead of copying src.
    virtual int32_t pyramid_noisereduction(FILTERWERK_PIXEL_ARRAYS, float lumo_sigma, float chromo_sigma,
                                           float details, float contrast, float saturation, int32_t fade,
                                           bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_RadialBlur(FILTERWERK_PIXEL_ARRAYS, float blurSize, float blurMinSize, float blurMaxSize,
                                      float centerXInPercent, float centerYInPercent, bool interruptable,
                                      int32_t instanceID) = 0;
    virtual int32_t effect_lens_blur(FILTERWERK_PIXEL_ARRAYS, int32_t fade, int32_t threshold_lm,
                                     int32_t threshold_rm, int32_t R, int32_t shape, int32_t multi,
                                     bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_water(FILTERWERK_PIXEL_ARRAYS, float centreXPercent, float centreYPercent,
                                 float radiusPercent, float wavebloom, float phase, bool interruptable,
                                 int32_t instanceID) = 0;
    virtual int32_t effect_pixelize(FILTERWERK_PIXEL_ARRAYS, int32_t n, bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_drama(FILTERWERK_PIXEL_ARRAYS, int32_t fade, bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_retro(FILTERWERK_PIXEL_ARRAYS, int32_t fade, bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_invert(FILTERWERK_PIXEL_ARRAYS, float deltaSatur, float hue, bool inv,
                                  bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_polygonize(FILTERWERK_PIXEL_ARRAYS, float density, int32_t fade, bool interruptable,
                                      int32_t instanceID) = 0;
    virtual int32_t effect_sunny(FILTERWERK_PIXEL_ARRAYS, int32_t fade, bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_crisp4(FILTERWERK_PIXEL_ARRAYS, int32_t fade, bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_vibrant12(FILTERWERK_PIXEL_ARRAYS, int32_t fade, bool interruptable,
                                     int32_t instanceID) = 0;
    virtual int32_t effect_teethWhiten(FILTERWERK_PIXEL_ARRAYS, int32_t fade, bool interruptable,
                                       int32_t instanceID) = 0;
    virtual int32_t effect_shear(FILTERWERK_PIXEL_ARRAYS, int32_t shape, float angle, float distance, float scale,
                                 bool interruptable, int32_t instanceID) = 0;
    // dst holds an earlier effect result and is mixed with src.
    virtual int32_t fade_Effects(FILTERWERK_PIXEL_ARRAYS, int32_t fade, bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_Sharpen(FILTERWERK_PIXEL_ARRAYS, int32_t bias, float scale, int32_t fade,
                                   bool interruptable, int32_t instanceID) = 0;
    // Returns the red-eye flag as an int: 1 when the effect failed (the core
    // reported a non-zero result or an image could not be allocated), 0 after
    // a normal run; the refusal codes above for bad arrays. The program's two
    // callers ignore the flag.
    virtual int32_t effect_redeye(FILTERWERK_PIXEL_ARRAYS, int32_t centerX, int32_t centerY, int32_t radius,
                                  bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_coloreye(FILTERWERK_PIXEL_ARRAYS, float hue, float deltaSaturation, int32_t x, int32_t y,
                                    float radius, int32_t pointcount, bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_Warming_Amber(FILTERWERK_PIXEL_ARRAYS, int32_t fade, bool interruptable,
                                         int32_t instanceID) = 0;
    virtual int32_t effect_Seafoam(FILTERWERK_PIXEL_ARRAYS, int32_t fade, bool interruptable, int32_t instanceID) = 0;
    // With all levels at their identity values the picture is left as it is
    // (after the optional desaturation) and the result is 0.
    virtual int32_t effect_Film(FILTERWERK_PIXEL_ARRAYS, float lowLevel, float highLevel, float lowOutputLevel,
                                float highOutputLevel, float gamma, int32_t desaturate, int32_t fade,
                                bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_popart(FILTERWERK_PIXEL_ARRAYS, float hue1, float hue2, float hue3, float hue4,
                                  float deltaSaturatio, bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_popart2(FILTERWERK_PIXEL_ARRAYS, float hue1, float hue2, float hue3, float hue4,
                                   float deltaSaturatio, float position, bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_embossConvolution(FILTERWERK_PIXEL_ARRAYS, int32_t bias, float scale, int32_t fade,
                                             bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_bathroom2(FILTERWERK_PIXEL_ARRAYS, float centerXInPercent, float centerYInPercent,
                                     float radiusInPercent, bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_bathroom1(FILTERWERK_PIXEL_ARRAYS, bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_cylinderMirror(FILTERWERK_PIXEL_ARRAYS, bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_swirled(FILTERWERK_PIXEL_ARRAYS, float centerXInPercent, float centerYInPercent,
                                   float radiusInPercent, float angle, bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_fishEye(FILTERWERK_PIXEL_ARRAYS, float centerXInPercent, float centerYInPercent,
                                   float radiusInPercent, bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_caricature(FILTERWERK_PIXEL_ARRAYS, float centerXInPercent, float centerYInPercent,
                                      float radiusInPercent, bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_mirrors(FILTERWERK_PIXEL_ARRAYS, int32_t flipMode, int32_t mode, int32_t offsetPercent,
                                   bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_sepia(FILTERWERK_PIXEL_ARRAYS, int32_t fade, bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_oil(FILTERWERK_PIXEL_ARRAYS, float scale, int32_t fade, bool interruptable,
                               int32_t instanceID) = 0;
    virtual int32_t effect_acquarello(FILTERWERK_PIXEL_ARRAYS, int32_t lines, int32_t brightness, int32_t contrast,
                                      int32_t fade, bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_blackandwhite(FILTERWERK_PIXEL_ARRAYS, int32_t mode, int32_t fade, bool interruptable,
                                         int32_t instanceID) = 0;
    // colors: at least 8 bytes, the mixer weights in percent.
    virtual int32_t effect_blackandwhite_8(FILTERWERK_PIXEL_ARRAYS, uint32_t colors_length, const uint8_t* colors,
                                           int32_t fade, bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_bleaching(FILTERWERK_PIXEL_ARRAYS, int32_t lines, int32_t brightness, int32_t contrast,
                                     uint32_t overlay_length, const uint8_t* overlay, int32_t overlay_width,
                                     int32_t overlay_height, int32_t fade, bool interruptable,
                                     int32_t instanceID) = 0;
    virtual int32_t effect_blemishfix(FILTERWERK_PIXEL_ARRAYS, int32_t center_x, int32_t center_y, int32_t radius,
                                      int32_t amount, int32_t method, int32_t fade, bool interruptable,
                                      int32_t instanceID) = 0;
    virtual int32_t effect_cartoonizer(FILTERWERK_PIXEL_ARRAYS, int32_t dog1_width, int32_t dog2_width,
                                       int32_t lower_intensity, int32_t upper_intensity, int32_t median_width,
                                       int32_t fade, bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_cinerama(FILTERWERK_PIXEL_ARRAYS, int32_t fade, bool interruptable,
                                    int32_t instanceID) = 0;
    virtual int32_t effect_comicboom(FILTERWERK_PIXEL_ARRAYS, int32_t lines, int32_t brightness,
                                     uint32_t overlay_length, const uint8_t* overlay, int32_t overlay_width,
                                     int32_t overlay_height, int32_t fade, bool interruptable,
                                     int32_t instanceID) = 0;
    virtual int32_t effect_contours(FILTERWERK_PIXEL_ARRAYS, int32_t lines, int32_t brightness, int32_t contrast,
                                    int32_t fade, bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_crossprocess(FILTERWERK_PIXEL_ARRAYS, int32_t mode, int32_t fade, bool interruptable,
                                        int32_t instanceID) = 0;
    virtual int32_t effect_crossprocessing(FILTERWERK_PIXEL_ARRAYS, float contrast, float amount, int32_t mode,
                                           int32_t fade, bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_custom_enhance(FILTERWERK_PIXEL_ARRAYS, float hist_s, float saturation, int32_t fade,
                                          bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_dusk(FILTERWERK_PIXEL_ARRAYS, float vignette, int32_t fade, bool interruptable,
                                int32_t instanceID) = 0;
    // internal_width x internal_height: the working size of the solve (the
    // picture's own when either is 0 or less). It may hold as many pixels as
    // the picture or as 2048 x 2048, whichever is more; a larger one gives
    // ERR_SIZE_MISMATCH with the destination holding the source.
    virtual int32_t effect_fattal(FILTERWERK_PIXEL_ARRAYS, float alfa, float beta, float saturation, float noise,
                                  int32_t mode, int32_t internal_width, int32_t internal_height, int32_t fade,
                                  bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_focalsoften(FILTERWERK_PIXEL_ARRAYS, int32_t blur, int32_t center_x, int32_t center_y,
                                       int32_t radius, int32_t hardness, int32_t mode, int32_t fade,
                                       bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_focalzoom(FILTERWERK_PIXEL_ARRAYS, int32_t blur, int32_t center_x, int32_t center_y,
                                     int32_t radius, int32_t hardness, int32_t blend_mode, int32_t fade,
                                     bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_grannyspaper(FILTERWERK_PIXEL_ARRAYS, int32_t lines, int32_t brightness,
                                        int32_t contrast, uint32_t overlay1_length, const uint8_t* overlay1,
                                        int32_t overlay1_width, int32_t overlay1_height, uint32_t overlay2_length,
                                        const uint8_t* overlay2, int32_t overlay2_width, int32_t overlay2_height,
                                        int32_t fade, bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_halftonedots(FILTERWERK_PIXEL_ARRAYS, int32_t radius, int32_t contrast, int32_t fade,
                                        bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_hdr(FILTERWERK_PIXEL_ARRAYS, int32_t blur, float unsharp, float saturation, int32_t mode,
                               int32_t fade, bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_holgaart1(FILTERWERK_PIXEL_ARRAYS, int32_t left, int32_t right, int32_t fade,
                                     bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_holgaart4(FILTERWERK_PIXEL_ARRAYS, int32_t left, int32_t right, int32_t v,
                                     uint32_t overlay_length, const uint8_t* overlay, int32_t overlay_width,
                                     int32_t overlay_height, int32_t fade, bool interruptable,
                                     int32_t instanceID) = 0;
    virtual int32_t effect_lomo(FILTERWERK_PIXEL_ARRAYS, float v, float contrast, float amount, int32_t mode,
                                int32_t fade, bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_motionblur(FILTERWERK_PIXEL_ARRAYS, int32_t distance, int32_t angle, bool colorize,
                                      int32_t hue, int32_t s, int32_t v, int32_t noise, int32_t fade,
                                      bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_neoncola(FILTERWERK_PIXEL_ARRAYS, int32_t lines, int32_t brightness, int32_t contrast,
                                    int32_t fade, bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_orton(FILTERWERK_PIXEL_ARRAYS, int32_t blur_width, int32_t lower_intensity,
                                 int32_t upper_intensity, int32_t fade, bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_pastelperfect(FILTERWERK_PIXEL_ARRAYS, int32_t lines, int32_t brightness,
                                         int32_t contrast, uint32_t overlay_length, const uint8_t* overlay,
                                         int32_t overlay_width, int32_t overlay_height, int32_t fade,
                                         bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_pencil(FILTERWERK_PIXEL_ARRAYS, float amount, float length, float details, int32_t fade,
                                  bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_posterize(FILTERWERK_PIXEL_ARRAYS, int32_t colors, int32_t details, int32_t fade,
                                     bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_sharpen_dodger(FILTERWERK_PIXEL_ARRAYS, int32_t fade, bool interruptable,
                                          int32_t instanceID) = 0;
    virtual int32_t effect_sketcher(FILTERWERK_PIXEL_ARRAYS, int32_t dog1_width, int32_t dog2_width,
                                    int32_t lower_intensity, int32_t upper_intensity, int32_t color1,
                                    int32_t color2, int32_t mode, int32_t fade, bool interruptable,
                                    int32_t instanceID) = 0;
    virtual int32_t effect_sketchup(FILTERWERK_PIXEL_ARRAYS, int32_t lines, int32_t brightness, int32_t contrast,
                                    uint32_t overlay_length, const uint8_t* overlay, int32_t overlay_width,
                                    int32_t overlay_height, int32_t fade, bool interruptable,
                                    int32_t instanceID) = 0;
    virtual int32_t effect_smartblur(FILTERWERK_PIXEL_ARRAYS, int32_t max_blur, int32_t amount, int32_t fade,
                                     bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_soften(FILTERWERK_PIXEL_ARRAYS, int32_t blur, int32_t fade, bool interruptable,
                                  int32_t instanceID) = 0;
    virtual int32_t effect_stenciler(FILTERWERK_PIXEL_ARRAYS, float fade_borders, int32_t median_width,
                                     int32_t intensity_shift, float gamma, int32_t color, uint32_t overlay_length,
                                     const uint8_t* overlay, int32_t overlay_width, int32_t overlay_height,
                                     int32_t fade, bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_sunlesstan(FILTERWERK_PIXEL_ARRAYS, int32_t mode, int32_t fade, bool interruptable,
                                      int32_t instanceID) = 0;
    virtual int32_t effect_tranquil(FILTERWERK_PIXEL_ARRAYS, int32_t contrast, int32_t brightness, int32_t fade,
                                    bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_unitedcolors(FILTERWERK_PIXEL_ARRAYS, int32_t mode, int32_t color1, int32_t color2,
                                        int32_t fade, bool interruptable, int32_t instanceID) = 0;
    // color: 0xRRGGBB.
    virtual int32_t effect_vignette(FILTERWERK_PIXEL_ARRAYS, int32_t color, int32_t radius, int32_t algorithm,
                                    int32_t fade, bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_vintage(FILTERWERK_PIXEL_ARRAYS, float amount, int32_t mode, int32_t fade,
                                   bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_vintage_ivory(FILTERWERK_PIXEL_ARRAYS, int32_t fade, bool interruptable,
                                         int32_t instanceID) = 0;
    // color and draw_round_corner have no effect.
    virtual int32_t effect_yestercolor(FILTERWERK_PIXEL_ARRAYS, int32_t color, int32_t draw_round_corner,
                                       int32_t fade, bool interruptable, int32_t instanceID) = 0;

    // Slots 90-94: the row forms of the looks that make every output row from
    // the whole source, read only, by the picture's geometry alone. src holds
    // the whole picture; dst holds rows first_row .. first_row + dst_height - 1
    // of the result (dst_width = src_width) and takes the bytes the one-call
    // form writes into those rows. src is only read, so a caller may make the
    // rows of one picture on several threads at once from one source into
    // destination arrays of their own. The one-call form is the row form over
    // all rows. A dst_width other than
    // src_width, or rows beyond the picture, give ERR_SIZE_MISMATCH.
    virtual int32_t effect_RadialBlur_rows(FILTERWERK_PIXEL_ARRAYS, float blurSize, float blurMinSize,
                                           float blurMaxSize, float centerXInPercent, float centerYInPercent,
                                           int32_t first_row, bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_fishEye_rows(FILTERWERK_PIXEL_ARRAYS, float centerXInPercent, float centerYInPercent,
                                        float radiusInPercent, int32_t first_row, bool interruptable,
                                        int32_t instanceID) = 0;
    virtual int32_t effect_caricature_rows(FILTERWERK_PIXEL_ARRAYS, float centerXInPercent, float centerYInPercent,
                                           float radiusInPercent, int32_t first_row, bool interruptable,
                                           int32_t instanceID) = 0;
    virtual int32_t effect_bathroom2_rows(FILTERWERK_PIXEL_ARRAYS, float centerXInPercent, float centerYInPercent,
                                          float radiusInPercent, int32_t first_row, bool interruptable,
                                          int32_t instanceID) = 0;
    virtual int32_t effect_swirled_rows(FILTERWERK_PIXEL_ARRAYS, float centerXInPercent, float centerYInPercent,
                                        float radiusInPercent, float angle, int32_t first_row, bool interruptable,
                                        int32_t instanceID) = 0;

    // Slots 95-96: the cartoon look in bands of rows. Its line plane is
    // stretched over its range (least and greatest value) in the whole
    // picture. effect_cartoonizer_levels takes as a row form src and the rows
    // of dst, and writes the range of the line plane over those rows into
    // dst's first pixel alone: byte 0 the least value, byte 1 the greatest,
    // bytes 2 and 3 zero. The whole picture's range is the least byte 0 and
    // the greatest byte 1 of any cut of it into bands. effect_cartoonizer_rows,
    // given the whole picture's range as line_low and line_high, is a row
    // form as above: the bytes effect_cartoonizer writes into rows first_row
    // .. first_row + dst_height - 1, which is the range of all rows and then
    // this over all rows.
    virtual int32_t effect_cartoonizer_levels(FILTERWERK_PIXEL_ARRAYS, int32_t dog1_width, int32_t dog2_width,
                                              int32_t first_row, bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_cartoonizer_rows(FILTERWERK_PIXEL_ARRAYS, int32_t dog1_width, int32_t dog2_width,
                                            int32_t lower_intensity, int32_t upper_intensity, int32_t median_width,
                                            int32_t fade, int32_t line_low, int32_t line_high, int32_t first_row,
                                            bool interruptable, int32_t instanceID) = 0;

    // Slot 97: the motion blur in bands of rows, a row form as above: the
    // bytes effect_motionblur writes into rows first_row .. first_row +
    // dst_height - 1. It reads the source rows its samples reach (up to half
    // the blur's length above and below); with noise, a band starts the
    // generator where the one call is at its first row.
    virtual int32_t effect_motionblur_rows(FILTERWERK_PIXEL_ARRAYS, int32_t distance, int32_t angle, bool colorize,
                                           int32_t hue, int32_t s, int32_t v, int32_t noise, int32_t fade,
                                           int32_t first_row, bool interruptable, int32_t instanceID) = 0;

    // Slot 98: resizeImage_8888 in bands of destination rows. dst holds rows
    // first_row .. first_row + dst_height - 1 of the dst_width x
    // picture_height picture that resizeImage_8888 makes from src, and takes
    // the bytes it writes there. src is only read, so a caller may make the
    // bands of one picture on several threads at once into arrays of their
    // own; the whole picture is the band of all rows. Rows beyond
    // picture_height, or arrays that overlap, give ERR_SIZE_MISMATCH.
    virtual int32_t resizeImage_8888_rows(FILTERWERK_PIXEL_ARRAYS, int32_t picture_height, int32_t first_row) = 0;

    // Slots 99-100: the tone mapper at a working size (effect_fattal with
    // positive internal_width and internal_height) in bands of rows. Its
    // solve reads the whole picture at the working size; every output row
    // then takes its own source row and the solve's result. So
    // effect_fattal_luminance takes src and, as dst, the working size's
    // plane (dst_width x dst_height, one 32-bit float of the machine's order
    // in each four bytes, within the bound effect_fattal sets the working
    // size) and writes the solve's result into it. effect_fattal_rows, given
    // that plane, is a row form as the slots above: the bytes effect_fattal
    // writes into rows first_row .. first_row + dst_height - 1 at that
    // working size, which is the plane and then this over all rows.
    virtual int32_t effect_fattal_luminance(FILTERWERK_PIXEL_ARRAYS, float alfa, float beta, float noise,
                                            int32_t mode, bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_fattal_rows(FILTERWERK_PIXEL_ARRAYS, float saturation, int32_t fade,
                                       uint32_t working_plane_length, const uint8_t* working_plane,
                                       int32_t working_plane_width, int32_t working_plane_height, int32_t first_row,
                                       bool interruptable, int32_t instanceID) = 0;

    // Slots 101-103: the pencil in bands of rows. Its strokes follow a field
    // divided by its root mean square over the whole picture, and a stroke
    // darkens pixels far from its own row; the one-call form is these three
    // over all rows in turn. effect_pencil_field is a row form as above with
    // dst_width = 2 x src_width + 2: each dst row holds picture row
    // first_row + k's field (src_width floats of x, src_width of y) and then
    // its sum of squares as a double. effect_pencil_strokes takes the whole
    // field of every row as src (src_width = 2 x the picture's width + 2) and
    // writes the strokes of rows first_row .. into dst (dst_width = src_width):
    // each pixel's half vector, the rows of every pixel as int32, the columns
    // of every pixel, then the row's largest |rows| and a zero. effect_pencil_rows takes the
    // picture as src and the whole strokes plane, and is a row form as
    // above: the bytes effect_pencil writes into rows first_row ..
    // first_row + dst_height - 1. Each reads its src (and strokes) only.
    virtual int32_t effect_pencil_field(FILTERWERK_PIXEL_ARRAYS, int32_t first_row, bool interruptable,
                                        int32_t instanceID) = 0;
    virtual int32_t effect_pencil_strokes(FILTERWERK_PIXEL_ARRAYS, float length, float details, int32_t first_row,
                                          bool interruptable, int32_t instanceID) = 0;
    virtual int32_t effect_pencil_rows(FILTERWERK_PIXEL_ARRAYS, uint32_t strokes_length, const uint8_t* strokes,
                                       int32_t strokes_width, int32_t strokes_height, float amount, int32_t fade,
                                       int32_t first_row, bool interruptable, int32_t instanceID) = 0;

protected:
    ~IEffectsWrapperStatics() = default;
};

}  // namespace Filterwerk

extern "C" {
// Answers 0 and the statics interface (with a reference taken: Release it when
// done) for kRuntimeClassName; ERR_NULL_REFERENCE for null arguments,
// ERR_NOT_BUILT for any other class name, and ERR_ISA_CAP_REFUSED with no
// statics where FILTERWERK_ISA names no instruction level the engine knows.
FILTERWERK_EXPORT int32_t DllGetActivationFactory(const char* activatableClassId, void** factory);
// 0 when no reference to the factory is held (the library may be unloaded),
// 1 otherwise.
FILTERWERK_EXPORT int32_t DllCanUnloadNow(void);
}
