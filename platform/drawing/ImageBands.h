#pragma once

#include <QImage>
#include <QRect>

#include <functional>

namespace LumetraC {

// Paints the rows of `rect` in horizontal bands side by side on the threads
// of ParallelRows (so, as there, a band must not start bands of its own). Each band is a view of the image's own rows (no copy), starting
// at image row `top`; `part` is the band's share of rect in image
// coordinates. A painter on a band translates by -top to use image
// coordinates. Areas under a quarter of a megapixel run as one band on the
// calling thread. The image is detached once, before the bands start.
void PaintInBands(QImage& image, const QRect& rect,
                  const std::function<void(QImage& band, int top, const QRect& part)>& paint);

} // namespace LumetraC
