#pragma once
// The serial row driver: every per-row primitive is a context and a row
// callback driven by it, rows 0 .. count - 1 in order on the calling thread.
#include <cstdint>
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

}  // namespace Filterwerk
