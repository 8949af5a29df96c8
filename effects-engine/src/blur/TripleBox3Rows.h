#pragma once
// Three passes of the 3 x 3 box blur of a picture's colour, fed its source
// rows one at a time and handing out each blurred row as soon as the rows
// below it that it depends on have come in: the blur of the unsharp mask
// of size 3 as byte planes, without the general blur's running sums and
// prefix rows.
#include <cstdint>
#include <functional>

#include "effects-engine/primitives/PixelBuffer.h"
#include "effects-engine/src/lanes/RowBuild.h"

namespace Filterwerk {

class TripleBox3Rows {
public:
    // Blurred row y as 4-byte pixels whose colour bytes are
    // box_blur_colour_rows(window 3, 3 passes)'s (alpha 0), valid during the
    // call.
    using BlurredRow = std::function<void(int32_t y, const uint8_t* blurred)>;

    // A picture of width x height pixels, both at least 3 (the box blur
    // blurs nothing smaller), its steps in plain loops or (RowBuild::wide)
    // AVX-512 ones, which give the same bytes; empty() when its rows could
    // not be allocated.
    TripleBox3Rows(int32_t width, int32_t height, BlurredRow rows, RowBuild build);
    bool empty() const { return planes_.empty() || pixels_.empty(); }

    // Source row r = 0, 1, ... in turn (4-byte pixels, read during the call
    // alone): hands out every blurred row it completes, all of them once the
    // last row has come.
    void push(const uint8_t* row);

    // One step of an incoming row's work.
    struct Step;

private:
    // Rows of three channel planes of 16-bit values, each plane padded by
    // one element either side.
    uint8_t* plane_row(int32_t index) const;
    uint8_t* ring_row(int32_t pass, int32_t y) const;
    // Pass `pass` has its horizontal row r: the steps it completes.
    void add_received(int32_t pass, int32_t r, Step* steps, int32_t& count) const;
    void run(const Step* steps, int32_t count, int32_t out_row);

    const RowBuild build_;
    const int32_t width_, height_, plane_stride_;
    BlurredRow rows_;
    PixelBuffer planes_, pixels_;
    int32_t received_ = 0;
};

}  // namespace Filterwerk
