#pragma once
// A call frame for the looks that make every output row from the whole
// source, read only, by the picture's geometry alone, and treat red, green
// and blue alike: they work on the caller's arrays in the caller's byte
// order (PixelOrder.h), so nothing is converted, and their row forms write
// rows first_row .. first_row + dst_height - 1 of the result alone into a
// destination that holds just those rows (OutputRows.h).
#include <cstddef>
#include <cstdint>
#include <utility>

#include "Filterwerk/ResultCodes.h"
#include "effects-engine/primitives/ImageView.h"
#include "effects-engine/primitives/PixelBuffer.h"
#include "effects-engine/src/lanes/PixelOrder.h"
#include "effects-engine/src/shared/OutputRows.h"
#include "effects-engine/src/statics/StaticCall.h"

namespace Filterwerk {

// The one-call form: no first_row parameter, the destination of the source's
// size.
inline constexpr int32_t kAllRows = -1;

// The destination as wide as the source.
inline constexpr int32_t kSourceWidth = -1;

// Checks the call's arrays with the usual frame's checks and, for a row form
// (first_row_param: the index of first_row after the common six), the
// destination's width (destination_width, or the source's) and rows against
// the source's; views them. A destination that overlaps the source gets a
// copy of the source to read (held by copy), as the rows it writes may still
// be read. OK or the code.
int32_t open_source_rows(const StaticCall& call, int32_t first_row_param, ImageView& source, ImageView& destination,
                         int32_t& first_row, PixelBuffer& copy, int32_t destination_width = kSourceWidth);

// Rows top .. bottom - 1 of a picture in engine order: a view of them, or a
// copy turned into engine order held by copy (an empty view when it cannot
// be had).
ImageView engine_order_rows(const ImageView* source, int32_t top, int32_t bottom, PixelOrder order,
                            PixelBuffer& copy);

// Runs look(source, rows, interrupt, order) on the caller's arrays.
template <class Look>
int32_t run_source_rows(StaticCall& call, int32_t first_row_param, Look&& look,
                        int32_t destination_width = kSourceWidth)
{
    ImageView source, destination;
    int32_t first_row = 0;
    PixelBuffer copy;
    if (const int32_t code =
            open_source_rows(call, first_row_param, source, destination, first_row, copy, destination_width);
        code != OK) {
        return code;
    }
    return look(&source, OutputRows{&destination, first_row}, call.interrupt, PixelOrder::caller);
}

// The same for a look whose settings are the first `Floats` parameters,
// all floats: rows_of(source, rows, those floats, interrupt, order).
template <std::size_t Floats, class RowsOf>
int32_t run_source_rows_of(StaticCall& call, int32_t first_row_param, RowsOf rows_of)
{
    return run_source_rows(call, first_row_param,
                           [&](const ImageView* source, const OutputRows& rows, InterruptFlag interrupt,
                               PixelOrder order) {
                               return [&]<std::size_t... k>(std::index_sequence<k...>) {
                                   return rows_of(source, rows, call.param<float>(k)..., interrupt, order);
                               }(std::make_index_sequence<Floats>{});
                           });
}

}  // namespace Filterwerk
