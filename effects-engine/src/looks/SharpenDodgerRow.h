#pragma once
// The per-pixel steps of the sharpen_dodger look over one row: each channel
// lifted towards a floor set by the pixel's luma, the dodger table, then the
// vignette colour in soft light at the weight of the pixel's position.
#include <cstdint>
#include <vector>

#include "effects-engine/src/lanes/NextRow.h"
#include "effects-engine/src/lanes/PixelOrder.h"

namespace Filterwerk {

// weight[x] := the gradient profile at index weight[x] (0 .. 255): byte-table
// permutes where the processor has AVX-512 VBMI, else the plain loop.
void gradient_profile_row(int32_t* weight, int32_t n);
void gradient_profile_row_plain(int32_t* weight, int32_t n);

// Rows that share their weights: in[r] into out[r] for r < count (1 or 2);
// next[r], where each row's next one lies (a hint for fetching it ahead).
struct DodgerRows {
    const uint8_t* in[2];
    uint8_t* out[2];
    int32_t count;
    NextRow next[2] = {};
};

class SharpenDodgerRow {
public:
    SharpenDodgerRow();

    // Each out := the look of its in, pixel x at weight weight[x] (0 ..
    // 255); alpha copied; pixels in either byte order (PixelOrder.h). An out
    // row is its own in row or overlaps no in row.
    void run(const DodgerRows& rows, const int32_t* weight, int32_t n, PixelOrder order = PixelOrder::engine);
    // The plain loops (with AVX2 gathers where the processor has them),
    // whatever the processor.
    void run_plain(const DodgerRows& rows, const int32_t* weight, int32_t n, PixelOrder order = PixelOrder::engine);
    // The same bytes on 64-pixel byte planes with byte-table permutes (the
    // vignette's terms in 16-bit lanes); only where fast_path_available().
    void run_vbmi(const DodgerRows& rows, const int32_t* weight, int32_t n,
                  PixelOrder order = PixelOrder::engine) const;
    static bool fast_path_available();
    // The same bytes on 32-pixel byte planes with AVX2 (the tables looked
    // up by slices); only where avx2_path_available().
    void run_avx2(const DodgerRows& rows, const int32_t* weight, int32_t n,
                  PixelOrder order = PixelOrder::engine) const;
    static bool avx2_path_available();

private:
    // The floors of red, green and blue at each luma, in the bytes of a
    // pixel word.
    uint32_t floors_[256];
    // The same floors as a byte table of each channel.
    uint8_t floor_bytes_[3][256];
    uint8_t dodger_[256];
    // The plain path's tables, entry [c][k][u] = dodger_vignette(c, k,
    // dodger_[u]); each weight's filled in when first met.
    std::vector<uint8_t> finish_;
    bool filled_[256] = {};
};

}  // namespace Filterwerk
