#pragma once

#include <QSize>
#include <QString>

namespace Quorbel::Import {

// One canvas size preset of the blank canvas page.
struct CanvasSizeItem {
    CanvasSizeItem(double width, double height, QString ratioText, bool isLandscape, bool isCustom = false);

    double Width = 0;
    double Height = 0;
    // Turned by 90 degrees: the canvas takes Height as its width.
    bool IsLandscape = false;
    QString SizesText;
    QString RatioText;
    // The aspect preview box; its longer side is 120.
    double RatioWidth = 0;
    double RatioHeight = 0;
    bool IsCustom = false;

    double Ratio() const { return Width / Height; }
    // A size from the custom size popup: the texts and the box follow it,
    // the ratio text and the turn stay.
    void SetCustomSize(int width, int height);
    // The drawing's size: turned when the tile is, and scaled down so that
    // no side exceeds 2048 (the shorter side truncated).
    QSize CanvasPixels() const;
    // What a screen reader says of the tile: the size as it stands, turned
    // or not, and the ratio ("640 × 480 pixels, 4 : 3"), or the custom
    // size's name before it.
    QString SpokenName() const;

    static constexpr double PreviewSide = 120;
    static constexpr int MaxSide = 2048;
};

} // namespace Quorbel::Import
