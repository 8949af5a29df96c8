#pragma once

#include <QRectF>
#include <QSizeF>

namespace Quorbel {

// Where the watermark goes: the logo in the picture's bottom-right corner and
// the signed-in user's name beneath it.
class WatermarkGeometry {
public:
    WatermarkGeometry() = delete;

    // The overlay over the preview: its width (the picture's shown width
    // times scale) and its right and bottom margins inside the grid that
    // centres the picture.
    struct Overlay {
        double Width = 0;
        double RightMargin = 0;
        double BottomMargin = 0;
    };
    // As placed when the overlay is shown: whole units, an inset of 2.5 %
    // of the picture both ways.
    static Overlay Placed(QSizeF grid, QSizeF picture, double scale);
    // As placed again when the grid changes size: unrounded, an inset of
    // 2.5 % of the width and 2 % of the height.
    static Overlay Resized(QSizeF grid, QSizeF picture, double scale);

    // The burnt-in watermark of a W x H picture with a logo of the given
    // size: the logo scale x W wide (its aspect kept), 2 % of the picture
    // inside its right edge, and the name's box of half the logo's height
    // beneath it, ending 2 % above the bottom edge.
    struct Burn {
        QRectF Logo;
        QRectF Name;
        double FontSize = 0; // pixels: three quarters of the name box
    };
    static Burn Burnt(QSizeF picture, QSizeF logo, double scale);
};

} // namespace Quorbel
