#pragma once
// The common library of image operations the effect cores are assembled
// from: copies, box blurs, the median, unsharp masking, grey and YCbCr
// planes, luminance replacement, noise, colour matrices for saturation and
// hue, HSL and HSV conversions, blend modes, automatic levels, curves,
// Gaussian kernels, a pseudo-random generator, clamps, sampling, a disc, a
// summed-area table and a two-times pyramid. All run on the calling thread.
//
// Images are ImageViews: 4-byte pixels in engine order (alpha, red, green,
// blue), 1-byte planes or float planes. Operations without a result code do
// no size checks; their callers pass images of equal size. Memory they need
// comes from the heap; its failure throws std::bad_alloc, which the call
// frame turns into ERR_NO_MEMORY, so nothing is ever written from memory that
// was not allocated.
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/Interrupt.h"
#include "effects-engine/primitives/PixelBuffer.h"
#include "effects-engine/src/colour/HslConversion.h"

namespace Filterwerk {

// --- Validation and copying ------------------------------------------------

// Copies the source's rows (width x 4 bytes, source height rows); nothing when
// both share the same pixel memory.
void copy_image(const ImageView* source, const ImageView* destination);
// out[i] = second[first[i]]; out may be either input.
void compose_lut(const uint8_t* first, const uint8_t* second, uint8_t* out);
// A new image: the source with its edge rows and columns repeated top,
// bottom, left and right times. Empty when the size cannot be allocated.
PixelBuffer pad_image(const ImageView* source, int32_t bytes_per_pixel, int32_t top, int32_t bottom, int32_t left,
                      int32_t right);

// --- Blurs and sharpening ---------------------------------------------------

// Flag of box_blur: return the scratch size in bytes, blur nothing.
inline constexpr uint32_t kBoxBlurQueryScratch = 0x80;
// Running-sum box blur of the source region at (x, y) with the destination's
// size: passes times a window_width x window_height box (horizontal, then
// vertical, edges repeated). scratch may be null; the blur works in a few
// rows of its own and leaves a given scratch untouched. Codes of check_roi,
// ERR_DST_TOO_SMALL, ERR_BAD_IMAGE for passes <= 0; 0 when interrupted.
int32_t box_blur(const ImageView* source, const ImageView* destination, int32_t x, int32_t y, int32_t window_height,
                 int32_t window_width, const ImageView* scratch, uint32_t flags, int32_t passes,
                 InterruptFlag interrupt);
int32_t box_blur_plane(const ImageView* source, const ImageView* destination, int32_t x, int32_t y,
                       int32_t window_height, int32_t window_width, const ImageView* scratch, uint32_t flags,
                       int32_t passes, InterruptFlag interrupt);
// Row y of a blur, handed to the caller while it is in the cache.
using BlurredRow = std::function<void(int32_t y, const uint8_t* row)>;
// The box blur of a whole image row by row, with no picture of the blur in
// memory: rows(y, blurred row y) for y = 0, 1, ... in turn. Every source row
// up to y has been read for the last time when row y is handed out, so rows
// may write those rows of the source (a filter in place). Codes as
// box_blur's, returned before any row is handed out; an interrupted blur
// stops handing out rows and returns 0.
int32_t box_blur_rows(const ImageView* source, int32_t window_height, int32_t window_width, int32_t passes,
                      InterruptFlag interrupt, const BlurredRow& rows);
// Exact median of the (2r + 1)^2 window (r = (window - 1) / 2) of every
// channel, edges repeated; bytes_per_pixel 1 or 4; source and destination may
// be the same image.
void median_filter(const ImageView* source, const ImageView* destination, int32_t bytes_per_pixel,
                   int32_t window);
// Rows first_row .. first_row + destination->height - 1 of that median of the
// whole source, into a destination of the source's width.
void median_filter_rows(const ImageView* source, const ImageView* destination, int32_t bytes_per_pixel,
                        int32_t window, int32_t first_row);
// out = clamp(v + (v - blurred) x trunc(2 amount 255) / 255) for red, green,
// blue; blurred by three passes of a (size | 1) box.
void unsharp_mask(const ImageView* source, const ImageView* destination, int32_t size, float amount,
                  InterruptFlag interrupt);
void zoom_blur(const ImageView* source, const ImageView* destination, int32_t centre_x, int32_t centre_y,
               int32_t strength, InterruptFlag interrupt);

// --- Colour and luminance ---------------------------------------------------

// Luma in 14-bit fixed point: (R 4899 + G 9617 + B 1868 + 8192) >> 14.
inline int32_t luma_of(int32_t r, int32_t g, int32_t b) { return (r * 4899 + g * 9617 + b * 1868 + 8192) >> 14; }
// A new packed plane of the image's luma.
PixelBuffer gray_plane(const ImageView* image);
// The same into a plane of the image's size.
void gray_plane(const ImageView* image, const ImageView* plane);
// Y, Cr and Cb into packed buffers of width x height bytes each.
void ycrcb_planes(const ImageView* image, uint8_t* y, uint8_t* cr, uint8_t* cb);
// Destination red, green, blue := the source's chroma around the new luma;
// old_luma may be null (the source's own grey). Alpha is not written.
void replace_luma(const ImageView* source, const ImageView* destination, const ImageView* old_luma,
                  const ImageView* new_luma);

// The engine's own 15-bit pseudo-random generator; no operation touches the
// C library's rand state.
class EngineRandom {
public:
    explicit EngineRandom(uint32_t seed) : state_(seed) {}
    // 0..32767.
    int32_t next();
    // The generator of the calling thread for effects that are random by
    // design; seeded once per thread from the system's entropy.
    static EngineRandom& thread_generator();

private:
    uint32_t state_;
};
// Red, green, blue of every pixel times one random factor low..high / 255;
// alpha not written. random null: the thread's generator.
void add_noise(const ImageView* source, const ImageView* destination, int32_t low, int32_t high,
               EngineRandom* random = nullptr);
// The same prepared once, for looks that add it row by row: apply takes
// the generator's steps in row order, so one picture in pieces of rows gets
// the grain of the whole.
class Grain {
public:
    Grain(int32_t low, int32_t high, EngineRandom* random = nullptr);
    void apply(const ImageView* source, const ImageView* destination);

private:
    EngineRandom& generator_;
    std::vector<int32_t> factor_of_;
    std::vector<int32_t> factors_;
};

// The 255ths saturation_matrix gives color_matrix4x4 for factor: entry
// [j][k] is the matrix's row j + 1, column k + 1 (the colour rows and
// columns; alpha keeps its 255), each truncated from the float weight.
std::array<std::array<int16_t, 3>, 3> saturation_weights(float factor);
int32_t saturation_matrix(const ImageView* source, const ImageView* destination, float factor);
int32_t hsv_matrix(const ImageView* source, const ImageView* destination, float hue_degrees, float saturation,
                   float value);

void recolour_hue(const ImageView* source, const ImageView* destination, float hue_degrees, float saturation_delta);
void set_saturation_hsl(const ImageView* source, const ImageView* destination, float saturation);
// Hue in half degrees, saturation and value 0..255.
Rgb hsv_to_rgb_pixel(int32_t hue, int32_t saturation, int32_t value);
void hsv_to_rgb8(const ImageView* source, const ImageView* destination);

enum BlendMode : int32_t {
    kBlendMultiply = 1,
    kBlendScreen = 2,
    kBlendOverlay = 3,
    kBlendDarken = 4,
    kBlendLighten = 5,
    kBlendColourDodge = 6,
    kBlendColourBurn = 7,
    kBlendSoftLight = 8,
    kBlendHardLight = 9,
    kBlendDifference = 10,
    kBlendExclusion = 11,
    kBlendLinearBurn = 26,
    kBlendLinearDodge = 27,
};
// fn(A of a, B of b) per colour channel into output; alpha not written; an
// unknown mode writes nothing. The output's size drives the loop.
void blend_images(const ImageView* a, const ImageView* b, const ImageView* output, int32_t mode);
int32_t blend_channel(int32_t mode, int32_t a, int32_t b);

// Histogram stretch and gamma from the grey plane (given or computed) of a
// copy at most 640 x 640, of strength 0..1.
int32_t auto_levels(const ImageView* source, const ImageView* destination, const ImageView* grey, float strength,
                    InterruptFlag interrupt);

// --- Tables, curves and numbers ---------------------------------------------

int32_t histogram_low_cut(const int32_t* counts, uint32_t limit);
int32_t histogram_high_cut(const int32_t* counts, uint32_t limit);
void film_levels_table(int32_t* out, float low, float high, float low_output, float high_output, float gamma);

uint8_t contrast_curve(int32_t v, float power);
uint8_t linear_fade_curve(int32_t v, float x);
struct Curve {
    enum class Kind : uint8_t { Identity, Contrast, LinearFade };
    Kind kind = Kind::Identity;
    float parameter = 0;
    uint8_t operator()(int32_t v) const;
};
Curve curve_for_mode(int32_t mode, float amount);
Curve soft_contrast_curve(float amount);
Curve hard_contrast_curve(float amount);

// n weights summing to 1 (fixed kernels for odd n <= 7).
std::vector<float> gaussian_kernel(int32_t n);
// height rows of width floats: kernel_h[i] x kernel_w[j].
std::vector<float> gaussian_kernel_2d(int32_t width, int32_t height);

// state := state x 1103515245 + 12345; (state >> 16) & 0x7FFF.
int32_t lcg_next(uint32_t& state);

inline uint8_t clamp_byte(int32_t v) { return static_cast<uint8_t>(v <= 0 ? 0 : (v >= 255 ? 255 : v)); }
// The colour with red r and blue b around its own luma y0, put around the
// luma l: its chroma through a 14-bit YCbCr round trip (green follows from
// the luma), each channel clamped to a byte. What replace_luma does per
// pixel; inline, so that the row loops that call it vectorise it.
inline std::array<int32_t, 3> colour_at_luma(int32_t r, int32_t b, int32_t y0, int32_t l)
{
    const int32_t cr = ((r - y0) * 11682 + 2105344) >> 14;
    const int32_t cb = ((b - y0) * 9241 + 2105344) >> 14;
    return {clamp_byte(l + ((cr * 22987 - 2934144) >> 14)), clamp_byte(l + ((2226944 - cb * 5636 - cr * 11698) >> 14)),
            clamp_byte(l + ((cb * 29049 - 3710080) >> 14))};
}
inline int32_t clamp_int(int32_t v, int32_t low, int32_t high) { return v <= low ? low : (v >= high ? high : v); }
// NaN, which lies in no range, becomes low.
inline float clamp_float(float v, float low, float high) { return v >= high ? high : (v > low ? v : low); }
int32_t clamp_to_int32(double v);
// n / d truncated toward zero, as the integer division gives it, for
// |n| < 2^24 and d != 0: the float quotient is within |n / d| 2^-24 < 1 / |d|
// of the exact one, and an exact quotient that is not whole lies at least
// 1 / |d| from every whole number, so truncating the float gives the same
// whole part. Unlike the integer division it vectorises.
inline int32_t exact_quotient(int32_t n, int32_t d)
{
    return static_cast<int32_t>(static_cast<float>(n) / static_cast<float>(d));
}
// (value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF).
inline std::array<uint8_t, 3> unpack_color(int32_t value)
{
    return {static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>((value >> 8) & 0xFF),
            static_cast<uint8_t>((value >> 16) & 0xFF)};
}

// --- Geometry -----------------------------------------------------------------

uint8_t* pixel_at_clamped(uint8_t* data, int32_t x, int32_t y, int32_t width, int32_t height, int32_t stride);
void sample_bilinear(float fx, float fy, const uint8_t* top_left, const uint8_t* top_right,
                     const uint8_t* bottom_left, const uint8_t* bottom_right, uint8_t* out);
void draw_disc(const ImageView* plane, int32_t centre_x, int32_t centre_y, int32_t radius, uint8_t value);
// Four 64-bit sums per pixel (0, red, green, blue), rows of width x 4; the
// sums of any picture the engine accepts fit without overflow.
std::vector<int64_t> summed_area_table(const ImageView* image);
// Three-channel int16 images (width pixels of 3 values, stride in bytes).
void pyramid_down(const ImageView* source, const ImageView* destination);
void pyramid_up(const ImageView* source, const ImageView* destination);

}  // namespace Filterwerk
