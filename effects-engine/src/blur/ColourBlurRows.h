#pragma once
// The box blur of red, green and blue alone, for callers that read no alpha
// of the blurred rows.
#include <cstdint>
#include <functional>
#include <memory>

#include "effects-engine/src/shared/SharedFilters.h"

namespace Filterwerk {

// box_blur_rows without alpha: the handed-out rows' colour bytes are
// box_blur_rows' exactly, their alpha bytes unspecified (0, or the
// four-channel blur's where the processor lacks AVX2); codes and
// interrupts as box_blur_rows'. A quarter fewer sums per pass, and rows of 3
// bytes a pixel between the passes.
int32_t box_blur_colour_rows(const ImageView* source, int32_t window_height, int32_t window_width, int32_t passes,
                             InterruptFlag interrupt, const BlurredRow& rows);

// feed(r) for r = 0, 1, ... in turn, each just before the blur first reads
// source row r: the source's rows made as the blur comes to them, while
// they are in the cache, instead of in a pass of their own before it.
using SourceRowFeed = std::function<void(int32_t r)>;
// The same blur over a source whose rows feed makes. Rows the blur never
// comes to (it was refused or interrupted) are not made.
int32_t box_blur_colour_rows(const ImageView* source, int32_t window_height, int32_t window_width, int32_t passes,
                             InterruptFlag interrupt, const BlurredRow& rows, const SourceRowFeed& feed);

// The rows of box_blur_colour_rows on demand, for a caller that makes its
// own rows from them as another blur needs them (as a SourceRowFeed). With a
// feed, the source's rows are made by it as the blur comes to them, as for
// box_blur_colour_rows with a feed; it must outlive the stream.
class ColourBlurStream {
public:
    ColourBlurStream(const ImageView* source, int32_t window_height, int32_t window_width, int32_t passes,
                     const SourceRowFeed* feed = nullptr);
    ~ColourBlurStream();
    ColourBlurStream(const ColourBlurStream&) = delete;
    ColourBlurStream& operator=(const ColourBlurStream&) = delete;

    // box_blur_colour_rows' code for the source: OK, or a refusal or
    // ERR_NO_MEMORY, and then no rows.
    int32_t code() const { return code_; }
    // The next blurred row, y = 0, 1, ... in turn (at most the source's
    // height), as box_blur_colour_rows hands out row y; valid until the next
    // call. Every source row up to y has been read for the last time.
    const uint8_t* next_row();

    class Rows;

private:
    int32_t code_;
    std::unique_ptr<Rows> rows_;
};

}  // namespace Filterwerk
