// crisp4's closing stages on pieces of a row: the toolkit's own row forms,
// with the grey as one byte a pixel instead of a grey picture.
#include "effects-engine/src/CrispFinishRow.h"

#include "effects-engine/primitives/ByteDivision.h"
#include "effects-engine/primitives/ByteLookup.h"
#include "effects-engine/src/BwMixer.h"
#include "effects-engine/src/SharedFilters.h"
#include "effects-engine/src/WideRows.h"

namespace Filterwerk {

// fade_mix's bytes: the grey pixel (255, G, G, G) weighs 51 and the row's
// byte 204, the sum (at most 65025) divided by the exact div255_of_product.
// Integer arithmetic, so every clone gives the same bytes.
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default"))) void crisp_fade_to_grey(
    uint8_t* __restrict row, const uint8_t* __restrict grey, int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        const uint16_t g = grey[x];
        for (int32_t c = 0; c < 4; ++c) {
            const uint16_t top = c == kAlpha ? 255 : g;
            const auto sum = static_cast<uint16_t>(top * 51 + row[4 * x + c] * 204);
            row[4 * x + c] = static_cast<uint8_t>(div255_of_product(sum));
        }
    }
}

void crisp_finish_row(uint8_t* row, int32_t n, const int32_t* weights, const uint8_t (&tables)[3][256])
{
    by_pieces(n, [&](int32_t start, int32_t count) {
        uint8_t* const pixels = row + 4 * static_cast<ptrdiff_t>(start);
        const ImageView piece{pixels, 1, count, 4 * count};
        saturation_matrix(&piece, &piece, 1.12f);
        uint8_t grey[kPieceWidth];
        bw_mix_greys(pixels, grey, count, weights);
        crisp_fade_to_grey(pixels, grey, count);
        lookup_row4(pixels, pixels, count, nullptr, tables[0], tables[1], tables[2]);
    });
}

}  // namespace Filterwerk
