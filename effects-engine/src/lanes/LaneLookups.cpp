#include "effects-engine/src/lanes/LaneLookups.h"

#include "effects-engine/primitives/ByteLookup.h"
#include "effects-engine/src/lanes/RowBuild.h"

namespace Filterwerk::half_words {

bool lane_lookups_available()
{
    // The byte look-ups' fast path is AVX-512 F, BW and VBMI; the row build
    // adds the rest of x86-64-v4.
    return best_row_build() == RowBuild::wide && byte_lookup_detail::fast_path_available();
}

}  // namespace Filterwerk::half_words
