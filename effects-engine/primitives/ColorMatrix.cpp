#include "effects-engine/primitives/ColorMatrix.h"

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/ImageChecks.h"
#include "effects-engine/primitives/RowDriver.h"

namespace Filterwerk {

namespace {

struct Matrix {
    int32_t m[16];
    int32_t pre[4];
    int32_t post[4];
};

uint8_t clamp_quotient(int32_t q) { return static_cast<uint8_t>(q < 0 ? 0 : (q > 255 ? 255 : q)); }

// The divisor as a template argument for the usual divisors lets the
// compiler replace the division by a multiplication with the same result;
// integer arithmetic, so the wider vectors of the clones give the same bytes.
// in and out must not overlap.
template <int32_t Divisor>
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default"))) void apply_row(const Matrix& matrix, int32_t divisor,
                                                                 const uint8_t* __restrict in,
                                                                 uint8_t* __restrict out, int32_t width)
{
    const Matrix k = matrix;
    const int32_t d = Divisor != 0 ? Divisor : divisor;
    for (int32_t x = 0, x_end = width; x < x_end; ++x) {
        int32_t p[4];
        for (int j = 0; j < 4; ++j) {
            p[j] = static_cast<int16_t>(in[4 * x + j] + k.pre[j]);
        }
        for (int c = 0; c < 4; ++c) {
            const int32_t s = k.post[c] + k.m[c] * p[0] + k.m[4 + c] * p[1] + k.m[8 + c] * p[2] + k.m[12 + c] * p[3];
            out[4 * x + c] = clamp_quotient(s / d);
        }
    }
}

}  // namespace

int32_t color_matrix4x4(const ImageView* source, const ImageView* destination, const int16_t* matrix,
                        int32_t divisor, const int16_t* pre, const int32_t* post)
{
    if (const int32_t code = check_same_size(source, destination); code != OK) {
        return code;
    }
    if (divisor == 0) {
        return ERR_BAD_IMAGE;
    }
    Matrix k{};
    for (int i = 0; i < 16; ++i) {
        k.m[i] = matrix[i];
    }
    for (int i = 0; i < 4; ++i) {
        k.pre[i] = pre != nullptr ? pre[i] : 0;
        k.post[i] = post != nullptr ? post[i] : 0;
    }
    using RowFn = void (*)(const Matrix&, int32_t, const uint8_t*, uint8_t*, int32_t);
    RowFn row_fn = apply_row<0>;
    switch (divisor) {
    case 100: row_fn = apply_row<100>; break;
    case 255: row_fn = apply_row<255>; break;
    case 1000: row_fn = apply_row<1000>; break;
    default: break;
    }
    for_each_row(destination->height, [&](int32_t y) {
        by_chunks(source->row(y), destination->row(y), destination->width,
                  [&](const uint8_t* in, uint8_t* out, int32_t n) { row_fn(k, divisor, in, out, n); });
    });
    return OK;
}

}  // namespace Filterwerk
