#pragma once
// The serial row driver: every per-row primitive is a context and a row
// callback driven by it, rows 0 .. count - 1 in order on the calling thread.
#include <cstdint>
#include <cstring>
#include <utility>

namespace Filterwerk {

using RowCallback = void (*)(void* context, int32_t row);

void for_each_row(RowCallback callback, int32_t row_count, void* context);

// The same for a callable taking the row index.
template <class F>
void for_each_row(int32_t row_count, F&& per_row)
{
    for_each_row([](void* context, int32_t row) { (*static_cast<std::remove_reference_t<F>*>(context))(row); },
                 row_count, &per_row);
}

// Runs row_fn(in, out, n) over a row of width 4-byte pixels: at once when
// the two rows do not overlap, else in chunks of at most 64 whose input is
// copied aside first. A row function that needs its input apart from its
// output (and so vectorises without overlap checks) also serves a row
// written in place.
template <class RowFn>
void by_chunks(const uint8_t* in, uint8_t* out, int32_t width, RowFn&& row_fn)
{
    const auto in_start = reinterpret_cast<uintptr_t>(in), out_start = reinterpret_cast<uintptr_t>(out);
    const uintptr_t bytes = 4 * static_cast<uintptr_t>(width > 0 ? width : 0);
    if (in_start + bytes <= out_start || out_start + bytes <= in_start) {
        row_fn(in, out, width);
        return;
    }
    constexpr int32_t kChunk = 64;
    uint8_t chunk[4 * kChunk];
    for (int32_t start = 0; start < width; start += kChunk) {
        const int32_t n = width - start < kChunk ? width - start : kChunk;
        std::memcpy(chunk, in + 4 * start, 4 * static_cast<size_t>(n));
        row_fn(static_cast<const uint8_t*>(chunk), out + 4 * start, n);
    }
}

}  // namespace Filterwerk
