#include "effects-engine/src/KeptLumaMatrices.h"

#include <array>

#include "effects-engine/primitives/RowDriver.h"
#include "effects-engine/src/ByteQuotients.h"
#include "effects-engine/src/KeptLumaMatrix.h"
#include "effects-engine/src/PixelWords.h"
#include "effects-engine/src/SharedFilters.h"

namespace Filterwerk {

namespace {

// A sum over 255, truncated and clamped: quotient<255> is exact up to
// 65279, whose quotient is already 255.
inline int32_t ratio_byte(int32_t s) { return s <= 0 ? 0 : quotient<255>(s < 65279 ? s : 65279); }

// Integer arithmetic and exact float quotients only, so every clone gives the
// same bytes; in and out must not overlap.
template <const KeptLumaMatrices& M>
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default"))) void matrices_row(const uint8_t* __restrict in,
                                                                                      uint8_t* __restrict out,
                                                                                      int32_t n)
{
    constexpr KeptLumaMatrices m = M;
    for (int32_t x = 0; x < n; ++x) {
        const uint32_t p = load_pixel(in + 4 * x);
        // The first matrix, its colour moved back to the pixel's luma.
        std::array<int32_t, 3> kept = {channel(p, kRed), channel(p, kGreen), channel(p, kBlue)};
        KeptLumaMatrix<M.thousandths>{}(kept[0], kept[1], kept[2]);
        uint32_t word = p & 0xFFu;
        for (int c = 0; c < 3; ++c) {
            const int32_t s = m.then[c][0] * kept[0] + m.then[c][1] * kept[1] + m.then[c][2] * kept[2];
            word |= static_cast<uint32_t>(ratio_byte(s)) << (8 * (kRed + c));
        }
        store_pixel(out + 4 * x, word);
    }
}

}  // namespace

template <const KeptLumaMatrices& M>
void kept_luma_matrices_row(const uint8_t* in, uint8_t* out, int32_t n)
{
    by_chunks(in, out, n, [](const uint8_t* from, uint8_t* to, int32_t m) { matrices_row<M>(from, to, m); });
}

template void kept_luma_matrices_row<kSunnyMatrices>(const uint8_t* in, uint8_t* out, int32_t n);

}  // namespace Filterwerk
