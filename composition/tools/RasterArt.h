#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace Quorbel::Resources::Tools {

// One painted item: file name (without extension), caption, picture, and the
// one list member its kind carries besides (a blend mode, a fill type).
struct RasterItem {
    QString key;
    QString title;
    QImage image;
    QString mode;
};

struct RasterCategory {
    QString key;
    QString title;
    QList<RasterItem> items;
};

// Frames laid over the whole photo: transparent inside.
QList<RasterCategory> FrameCategories();
// Collage and canvas backgrounds; mode is the fill type ("pattern" tiles,
// "image" stretches).
QList<RasterItem> Backgrounds();
// Photo masks; mode is the blend mode they are laid on with.
QList<RasterCategory> MaskCategories();
// Backgrounds of the drawing page.
QList<RasterItem> DrawBackgrounds();

// A picture with a stand-in photo (sky and hill) behind it, for the
// thumbnails of frames.
QImage OverStandInPhoto(const QImage& overlay, int pixels);
// Scaled to fit a square of pixels, centred on transparency.
QImage Thumbnail(const QImage& image, int pixels);

// Smooth noise in 0..1 with several octaves; the same for the same seed.
double FractalNoise(double x, double y, int octaves, unsigned seed);

} // namespace Quorbel::Resources::Tools
