#pragma once
// Row passes of the grades' own per-pixel stages in the two builds RowBuild
// names: the plain one (AVX2 and default clones) and one for x86-64-v4. GCC 12
// turns the long chains of selections of these stages into mask operations
// there, about twice as fast as with AVX2. The stages use integer arithmetic
// and exact float quotients only, so both builds give the same bytes (a test
// compares them on odd widths).
#include <cstdint>
#include <cstring>

#include "effects-engine/primitives/CompiledForms.h"
#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/RowDriver.h"
#include "effects-engine/src/looks/LookSupport.h"
#include "effects-engine/src/lanes/RowBuild.h"
#include "effects-engine/src/shared/SharedFilters.h"

namespace Filterwerk {

// n pixels from in to out (which must not overlap) through change, which
// edits red, green and blue as integers in place; they are stored clamped and
// alpha is copied. Always inlined, so that each row function below
// vectorises its own copy of the loop (a clone cannot be inlined). Each pixel
// is read and written as one 32-bit word: the loop has no type narrower than
// 32 bits, so GCC vectorises it with one register per channel (16 pixels a
// step under AVX-512) instead of four (64 pixels a step, the bytes' count),
// which ran out of registers on the long stages and spilled most values to
// the stack.
template <class Change>
[[gnu::always_inline]] inline void change_words(const uint8_t* __restrict in, uint8_t* __restrict out, int32_t n,
                                                const Change& change)
{
    auto clamped = [](int32_t v) { return static_cast<uint32_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
    for (int32_t x = 0; x < n; ++x) {
        uint32_t word;
        std::memcpy(&word, in + 4 * x, 4);
        auto r = static_cast<int32_t>((word >> (8 * kRed)) & 0xFFu);
        auto g = static_cast<int32_t>((word >> (8 * kGreen)) & 0xFFu);
        auto b = static_cast<int32_t>((word >> (8 * kBlue)) & 0xFFu);
        change(r, g, b);
        const uint32_t result = (word & (0xFFu << (8 * kAlpha))) | clamped(r) << (8 * kRed) |
                                clamped(g) << (8 * kGreen) | clamped(b) << (8 * kBlue);
        std::memcpy(out + 4 * x, &result, 4);
    }
}

// change_words in the plain build: AVX2 and default clones.
template <class Change>
FILTERWERK_FORM_BODY void plain_word_row_body(const uint8_t* __restrict in, uint8_t* __restrict out, int32_t n,
                                              const Change& change)
{
    change_words(in, out, n, change);
}

template <class Change>
FILTERWERK_FORMS_ENTRY
void plain_word_row(const uint8_t* __restrict in, uint8_t* __restrict out, int32_t n, const Change& change)
{
    FILTERWERK_IN_AVX2_FORMS(plain_word_row_body<Change>(in, out, n, change));
}

// change_words in the x86-64-v4 build.
template <class Change>
__attribute__((target("arch=x86-64-v4"))) void wide_word_row(const uint8_t* __restrict in, uint8_t* __restrict out,
                                                              int32_t n, const Change& change)
{
    change_words(in, out, n, change);
}

// One row of width pixels from in to out (which may be the same row) through
// change (which edits r, g, b in place; they are stored clamped, alpha
// copied), in the given build.
template <class Change>
void change_row(RowBuild build, const uint8_t* in, uint8_t* out, int32_t width, const Change& change)
{
    by_chunks(in, out, width, [&](const uint8_t* chunk, uint8_t* to, int32_t n) {
        if (build == RowBuild::wide) {
            wide_word_row(chunk, to, n, change);
        } else {
            plain_word_row(chunk, to, n, change);
        }
    });
}

// A row of width pixels in consecutive pieces of at most kPieceWidth:
// per_piece(start, n) for each. A chain of passes over one piece goes
// between two buffers of that size on the stack, each pass reading one and
// writing the other (or the row), so no pass runs in place: an in-place
// change_row copies its input aside in small chunks first. 256 pixels (1 KB)
// keep both buffers and the pieces of the rows in the first-level cache and
// are long enough for the vector loops and the tables' loading to pay.
constexpr int32_t kPieceWidth = 256;
template <class PerPiece>
void by_pieces(int32_t width, PerPiece&& per_piece)
{
    for (int32_t start = 0; start < width; start += kPieceWidth) {
        per_piece(start, width - start < kPieceWidth ? width - start : kPieceWidth);
    }
}

}  // namespace Filterwerk
