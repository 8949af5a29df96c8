#include "effects-engine/primitives/RowDriver.h"

namespace Filterwerk {

void for_each_row(RowCallback callback, int32_t row_count, void* context)
{
    for (int32_t row = 0; row < row_count; ++row) {
        callback(context, row);
    }
}

}  // namespace Filterwerk
