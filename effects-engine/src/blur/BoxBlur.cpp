// Running-sum box blurs over 4-byte images and 1-byte planes, and over the
// colour of 4-byte images alone in rows of 3-byte pixels.
#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/ImageChecks.h"
#include "effects-engine/primitives/InstructionSet.h"
#include "effects-engine/primitives/PixelBuffer.h"
#include "effects-engine/src/blur/BoxBlurRows.h"
#include "effects-engine/src/blur/ColourBlurRows.h"
#include "effects-engine/src/shared/SharedFilters.h"

namespace Filterwerk {

namespace {

// One pass filters every row of the region horizontally, then every column
// vertically, edges repeated. A window of k covers the 2 (k / 2) + 1 elements
// around its centre and an output is trunc(sum x (1 / k)) with 1 / k a float
// (WindowMean), the byte of it kept. The sums are integers, so any order of
// adding gives the same bytes. The rows are filtered one at a time into a
// small ring of the rows the vertical window needs, while a running sum per
// column slides down the output. Several passes run together: each pass
// takes its input rows from the one before as they come out, so the
// picture is read and written once however many passes run (the rows in
// between stay in the cache). The last pass writes output row y only after
// the first has read source row y and every row above it, and no source row
// is read twice, so the blur may run in place.

// Column sums of windows up to this many rows fit 16 bits (257 x 255).
constexpr int32_t kShortSumTaps = 257;
// Ring memory one sweep of passes may hold together.
constexpr int64_t kRingBudget = int64_t{32} << 20;

// One pass of the blur over rows that arrive in order: from the source, or
// as the output rows of the pass before. A pass of 3-byte rows (the colour
// alone) takes 4-byte source rows (source_channels 4) without their alpha.
template <int Channels, class Sum>
class BoxPass {
public:
    BoxPass(const ImageView& source, int32_t source_channels, int32_t height, int32_t width, int32_t window_height,
            int32_t window_width)
        : source_(source),
          packs_(source_channels != Channels),
          n_(width * Channels),
          h_(height),
          half_w_(window_width / 2),
          half_h_(window_height / 2),
          taps_w_(2 * half_w_ + 1),
          mean_w_(window_mean(window_width, taps_w_)),
          mean_h_(window_mean(window_height, 2 * half_h_ + 1)),
          ring_(width, 2 * half_h_ + 2, Channels),
          padded_(static_cast<size_t>(n_) + static_cast<size_t>(taps_w_ - 1) * Channels),
          sums_(n_),
          row_scratch_(n_, Channels, taps_w_)
    {
    }

    bool empty() const { return ring_.empty(); }
    // Takes the input rows from `previous` instead of the source.
    void take_from(BoxPass* previous) { previous_ = previous; }
    // (*feed)(r) makes source row r before it is read.
    void feed_from(const SourceRowFeed* feed) { feed_ = feed; }

    // The pass's next output row (rows 0, 1, ... in turn) into out.
    void next_row(uint8_t* out)
    {
        Sum* sum = sums_.data();
        if (y_ == 0) {
            std::fill(sums_.begin(), sums_.end(), Sum{0});
            for (int32_t i = -half_h_; i <= half_h_; ++i) {
                const uint8_t* r = filtered(i);
                for (int32_t e = 0; e < n_; ++e) {
                    sum[e] = static_cast<Sum>(sum[e] + r[e]);
                }
            }
        }
        // The last row's slide is not needed: one row entering and leaving
        // adds nothing.
        const bool last = y_ + 1 == h_;
        const uint8_t* entering = last ? ring_->row(0) : filtered(y_ + half_h_ + 1);
        const uint8_t* leaving = last ? ring_->row(0) : filtered(y_ - half_h_);
        column_row(sum, entering, leaving, n_, mean_h_, out);
        ++y_;
    }

private:
    // The filtered input row clamp(r, 0, h - 1), filtering the rows up to it
    // on first use.
    const uint8_t* filtered(int32_t r)
    {
        r = std::clamp(r, 0, h_ - 1);
        while (filtered_ < r) {
            ++filtered_;
            uint8_t* middle = padded_.data() + static_cast<ptrdiff_t>(half_w_) * Channels;
            if (previous_ == nullptr && feed_ != nullptr) {
                (*feed_)(filtered_);
            }
            if (previous_ != nullptr) {
                previous_->next_row(middle);
            } else if (packs_) {
                pack_colour(source_.row(filtered_), n_ / Channels, middle);
            } else {
                std::memcpy(middle, source_.row(filtered_), static_cast<size_t>(n_));
            }
            for (int32_t i = 1; i <= half_w_; ++i) {
                std::memcpy(middle - i * Channels, middle, Channels);
                std::memcpy(middle + n_ + (i - 1) * Channels, middle + n_ - Channels, Channels);
            }
            box_row(padded_.data(), n_, Channels, taps_w_, mean_w_, row_scratch_,
                    ring_->row(filtered_ % ring_->height));
        }
        return ring_->row(r % ring_->height);
    }

    const ImageView source_;
    const bool packs_;
    BoxPass* previous_ = nullptr;
    const SourceRowFeed* feed_ = nullptr;
    const int32_t n_, h_, half_w_, half_h_, taps_w_;
    const WindowMean mean_w_, mean_h_;
    // The filtered rows the vertical window spans, plus the one entering it.
    const PixelBuffer ring_;
    std::vector<uint8_t> padded_;
    std::vector<Sum> sums_;
    BoxRowScratch row_scratch_;
    int32_t filtered_ = -1;
    int32_t y_ = 0;
};

// passes passes of the blur of first (of Source bytes per pixel) with the
// size of destination, its output rows one at a time: written into
// destination, or handed out (to_rows) without a picture of their own. Passes
// of the colour alone (Channels 3, Source 4) hand out 4-byte rows with alpha
// 0. The sweeps of passes before the last (when their rings do not fit
// together) go into the destination, or into a picture of their own when the
// rows are handed out.
template <int Source, int Channels, class Sum>
class PassRun {
public:
    PassRun(const ImageView& first, const ImageView& destination, int32_t window_height, int32_t window_width,
            int32_t passes, bool to_rows, const SourceRowFeed* feed)
        : first_(first),
          destination_(destination),
          window_height_(window_height),
          window_width_(window_width),
          passes_(passes),
          to_rows_(to_rows),
          feed_(feed)
    {
    }

    // Runs the sweeps before the last and readies the last; OK when
    // interrupted between rows (interrupted() tells), else ERR_NO_MEMORY.
    int32_t start(InterruptFlag interrupt)
    {
        const int32_t w = destination_.width, h = destination_.height;
        const int64_t ring_bytes = int64_t{w} * Channels * (2 * (window_height_ / 2) + 2);
        const int32_t together = static_cast<int32_t>(
            std::clamp<int64_t>(kRingBudget / std::max<int64_t>(ring_bytes, 1), 1, passes_));
        const ImageView* work = &destination_;
        if (to_rows_ && passes_ > together) {
            between_ = PixelBuffer(w, h, Channels);
            if (between_.empty()) {
                return ERR_NO_MEMORY;
            }
            work = between_.get();
        }
        if (to_rows_) {
            row_.resize(static_cast<size_t>(w) * Channels);
            pixels_.resize(Channels != Source ? static_cast<size_t>(w) * Source : 0);
        }
        for (int32_t done = 0;; done += together) {
            if (done > 0 && is_interrupted(interrupt)) {
                interrupted_ = true;
                return OK;
            }
            const int32_t count = std::min(together, passes_ - done);
            if (!make_stages(done == 0 ? first_ : *work, done == 0 ? Source : Channels, count, done == 0)) {
                return ERR_NO_MEMORY;
            }
            if (done + count == passes_) {
                return OK;
            }
            for (int32_t y = 0; y < h; ++y) {
                if (y % 128 == 127 && is_interrupted(interrupt)) {
                    interrupted_ = true;
                    return OK;
                }
                stages_.back().next_row(work->row(y));
            }
        }
    }

    bool interrupted() const { return interrupted_; }

    // The last sweep's next row into the destination row y.
    void write_row(int32_t y) { stages_.back().next_row(destination_.row(y)); }

    // The last sweep's next row, as the rows are handed out.
    const uint8_t* next_row()
    {
        stages_.back().next_row(row_.data());
        if constexpr (Channels != Source) {
            unpack_colour(row_.data(), destination_.width, pixels_.data());
            return pixels_.data();
        } else {
            return row_.data();
        }
    }

private:
    bool make_stages(const ImageView& input, int32_t input_channels, int32_t count, bool fed)
    {
        stages_.clear();
        for (int32_t i = 0; i < count; ++i) {
            stages_.emplace_back(input, input_channels, destination_.height, destination_.width, window_height_,
                                 window_width_);
            if (stages_.back().empty()) {
                return false;
            }
            if (i > 0) {
                stages_[i].take_from(&stages_[i - 1]);
            }
        }
        if (fed) {
            stages_.front().feed_from(feed_);
        }
        return true;
    }

    const ImageView first_, destination_;
    const int32_t window_height_, window_width_, passes_;
    const bool to_rows_;
    const SourceRowFeed* feed_;
    PixelBuffer between_;
    std::deque<BoxPass<Channels, Sum>> stages_;
    std::vector<uint8_t> row_, pixels_;
    bool interrupted_ = false;
};

template <int Source, int Channels, class Sum>
int32_t run_passes(const ImageView& first, const ImageView& destination, int32_t window_height,
                   int32_t window_width, int32_t passes, InterruptFlag interrupt, const BlurredRow* rows,
                   const SourceRowFeed* feed)
{
    PassRun<Source, Channels, Sum> run(first, destination, window_height, window_width, passes, rows != nullptr,
                                       feed);
    if (const int32_t code = run.start(interrupt); code != OK || run.interrupted()) {
        return code;
    }
    for (int32_t y = 0; y < destination.height; ++y) {
        if (y % 128 == 127 && is_interrupted(interrupt)) {
            return OK;
        }
        if (rows != nullptr) {
            (*rows)(y, run.next_row());
        } else {
            run.write_row(y);
        }
    }
    return OK;
}

// The box blur's refusals of a region of the destination's size at (x, y)
// of the source.
int32_t check_blur(const ImageView* source, const ImageView* destination, int32_t x, int32_t y,
                   int32_t window_height, int32_t window_width, int32_t passes)
{
    if (passes <= 0) {
        return ERR_BAD_IMAGE;
    }
    if (const int32_t code = check_roi(source, destination, x, y); code != OK) {
        return code;
    }
    if (x < 0 || y < 0 || window_width <= 0 || window_height <= 0) {
        return ERR_BAD_IMAGE;
    }
    if (destination->width < window_width || destination->height < window_height) {
        return ERR_DST_TOO_SMALL;
    }
    return OK;
}

template <int Source, int Channels = Source>
int32_t box_blur_any(const ImageView* source, const ImageView* destination, int32_t x, int32_t y,
                     int32_t window_height, int32_t window_width, const ImageView* scratch, uint32_t flags,
                     int32_t passes, InterruptFlag interrupt, const BlurredRow* rows = nullptr,
                     const SourceRowFeed* feed = nullptr)
{
    if (const int32_t code = check_blur(source, destination, x, y, window_height, window_width, passes);
        code != OK) {
        return code;
    }
    const int64_t scratch_bytes = int64_t{destination->width} * destination->height * Source;
    if (flags & kBoxBlurQueryScratch) {
        return static_cast<int32_t>(std::min<int64_t>(scratch_bytes, INT32_MAX));
    }
    if (passes >= 2 && is_interrupted(interrupt)) {
        return OK;
    }
    const int32_t w = destination->width, h = destination->height;
    // A destination that shares memory with the source other than exactly in
    // place would be written before the source rows below it are read: the
    // first pass then reads a copy of the region.
    const uint8_t* region = source->row(y) + static_cast<ptrdiff_t>(x) * Source;
    const uint8_t* region_end = source->row(y + h - 1) + static_cast<ptrdiff_t>(x + w) * Source;
    const uint8_t* target_end = destination->row(h - 1) + static_cast<ptrdiff_t>(w) * Source;
    const bool overlaps = region < target_end && destination->data < region_end;
    const bool in_place = region == destination->data && source->stride_bytes == destination->stride_bytes;
    PixelBuffer copy;
    ImageView first{const_cast<uint8_t*>(region), h, w, source->stride_bytes};
    if (overlaps && !in_place) {
        copy = PixelBuffer(w, h, Source);
        if (copy.empty()) {
            return ERR_NO_MEMORY;
        }
        for (int32_t row = 0; row < h; ++row) {
            std::memcpy(copy->row(row), first.row(row), static_cast<size_t>(w) * Source);
        }
        first = copy.view();
    }
    // A caller's scratch is not needed: the passes work in rows of their own.
    static_cast<void>(scratch);
    if (2 * (window_height / 2) + 1 <= kShortSumTaps) {
        return run_passes<Source, Channels, uint16_t>(first, *destination, window_height, window_width, passes,
                                                      interrupt, rows, feed);
    }
    return run_passes<Source, Channels, uint32_t>(first, *destination, window_height, window_width, passes,
                                                  interrupt, rows, feed);
}

}  // namespace

int32_t box_blur(const ImageView* source, const ImageView* destination, int32_t x, int32_t y, int32_t window_height,
                 int32_t window_width, const ImageView* scratch, uint32_t flags, int32_t passes,
                 InterruptFlag interrupt)
{
    return box_blur_any<4>(source, destination, x, y, window_height, window_width, scratch, flags, passes,
                           interrupt);
}

int32_t box_blur_rows(const ImageView* source, int32_t window_height, int32_t window_width, int32_t passes,
                      InterruptFlag interrupt, const BlurredRow& rows)
{
    // The source's own size stands for the destination: the checks are the
    // box blur's, and the passes run as if in place.
    return box_blur_any<4>(source, source, 0, 0, window_height, window_width, nullptr, 0, passes, interrupt, &rows);
}

namespace {

// The colour blur's rows, fed or not: the vector row steps run 3-byte rows
// faster than 4-byte ones; the portable one does not.
int32_t colour_rows(const ImageView* source, int32_t window_height, int32_t window_width, int32_t passes,
                    InterruptFlag interrupt, const BlurredRow& rows, const SourceRowFeed* feed)
{
    if (!isa_available(InstructionSet::avx2)) {
        return box_blur_any<4>(source, source, 0, 0, window_height, window_width, nullptr, 0, passes, interrupt,
                               &rows, feed);
    }
    return box_blur_any<4, 3>(source, source, 0, 0, window_height, window_width, nullptr, 0, passes, interrupt,
                              &rows, feed);
}

}  // namespace

int32_t box_blur_colour_rows(const ImageView* source, int32_t window_height, int32_t window_width, int32_t passes,
                             InterruptFlag interrupt, const BlurredRow& rows)
{
    return colour_rows(source, window_height, window_width, passes, interrupt, rows, nullptr);
}

int32_t box_blur_colour_rows(const ImageView* source, int32_t window_height, int32_t window_width, int32_t passes,
                             InterruptFlag interrupt, const BlurredRow& rows, const SourceRowFeed& feed)
{
    return colour_rows(source, window_height, window_width, passes, interrupt, rows, &feed);
}

class ColourBlurStream::Rows {
public:
    virtual ~Rows() = default;
    virtual const uint8_t* next_row() = 0;
};

namespace {

template <int Channels, class Sum>
class StreamRows final : public ColourBlurStream::Rows {
public:
    StreamRows(const ImageView& source, int32_t window_height, int32_t window_width, int32_t passes,
               const SourceRowFeed* feed)
        : run_(source, source, window_height, window_width, passes, true, feed)
    {
    }
    int32_t start() { return run_.start(nullptr); }
    const uint8_t* next_row() override { return run_.next_row(); }

private:
    PassRun<4, Channels, Sum> run_;
};

// The stream's rows, started, and their code.
template <int Channels, class Sum>
std::unique_ptr<ColourBlurStream::Rows> started_rows(const ImageView& source, int32_t window_height,
                                                     int32_t window_width, int32_t passes,
                                                     const SourceRowFeed* feed, int32_t& code)
{
    auto rows = std::make_unique<StreamRows<Channels, Sum>>(source, window_height, window_width, passes, feed);
    code = rows->start();
    return rows;
}

}  // namespace

ColourBlurStream::ColourBlurStream(const ImageView* source, int32_t window_height, int32_t window_width,
                                   int32_t passes, const SourceRowFeed* feed)
    : code_(check_blur(source, source, 0, 0, window_height, window_width, passes))
{
    if (code_ != OK) {
        return;
    }
    // As box_blur_colour_rows: the colour alone where a vector form runs its
    // rows, 16-bit column sums where they hold the window.
    const bool colour = isa_available(InstructionSet::avx2);
    const bool short_sums = 2 * (window_height / 2) + 1 <= kShortSumTaps;
    if (colour) {
        rows_ = short_sums ? started_rows<3, uint16_t>(*source, window_height, window_width, passes, feed, code_)
                           : started_rows<3, uint32_t>(*source, window_height, window_width, passes, feed, code_);
    } else {
        rows_ = short_sums ? started_rows<4, uint16_t>(*source, window_height, window_width, passes, feed, code_)
                           : started_rows<4, uint32_t>(*source, window_height, window_width, passes, feed, code_);
    }
}

ColourBlurStream::~ColourBlurStream() = default;

const uint8_t* ColourBlurStream::next_row() { return rows_->next_row(); }

int32_t box_blur_plane(const ImageView* source, const ImageView* destination, int32_t x, int32_t y,
                       int32_t window_height, int32_t window_width, const ImageView* scratch, uint32_t flags,
                       int32_t passes, InterruptFlag interrupt)
{
    return box_blur_any<1>(source, destination, x, y, window_height, window_width, scratch, flags, passes,
                           interrupt);
}

}  // namespace Filterwerk
