// Unsharp masking and the zoom blur of the shared filters.
#include <algorithm>
#include <cmath>
#include <vector>

#include "effects-engine/primitives/RowDriver.h"
#include "effects-engine/src/blur/ColourBlurRows.h"
#include "effects-engine/src/shared/SharedFilters.h"
#include "effects-engine/src/blur/UnsharpRow.h"
#include "effects-engine/src/blur/ZoomBlurRows.h"

namespace Filterwerk {

void unsharp_mask(const ImageView* source, const ImageView* destination, int32_t size, float amount,
                  InterruptFlag interrupt)
{
    // Each row is sharpened as its blur comes out, so the blur never fills a
    // picture of its own; in place too, as every source row is read for the
    // last time before its sharpened row is written. No alpha of the blur is
    // read, so the colour alone is blurred.
    const UnsharpForm form = unsharp_form(size, amount);
    box_blur_colour_rows(source, form.window, form.window, form.passes, interrupt,
                         [&](int32_t y, const uint8_t* blurred) {
                             unsharp_row(source->row(y), blurred, destination->row(y), source->width, form.factor);
                         });
}

void zoom_blur(const ImageView* source, const ImageView* destination, int32_t centre_x, int32_t centre_y,
               int32_t strength, InterruptFlag interrupt)
{
    zoom_blur_rows(source, destination, centre_x, centre_y, strength, interrupt, {});
}

}  // namespace Filterwerk
