/*
 * Calls back once per row in ascending order; a count of zero or less calls nothing.
 */
#include "effects-engine/primitives/RowDriver.h"

namespace Filterwerk {

void for_each_row(RowCallback callback, int32_t row_count, void* context)
{
    for (int32_t row = 0, row_end = row_count; row < row_end; ++row) {
        callback(context, row);
    }
}

}  // namespace Filterwerk
