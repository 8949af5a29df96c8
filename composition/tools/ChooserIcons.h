#pragma once

#include <QColor>
#include <QImage>

namespace Quorbel::Resources::Tools {

// The icons of the chooser tiles that no list names, only the code: the
// recent, own and discover sticker categories, each in its plain and its
// selected colour, the photo chooser's camera and background tiles, and the
// recent fonts.
enum class ChooserIcon { Recent, Mine, Discover, Camera, Background };

// The colours of a tile's icon: plain, and selected (the "_pink" files).
inline const QColor kChooserIconPlain = QColor("#6b6b6b");
inline const QColor kChooserIconSelected = QColor("#ff3d8b");

// On transparency, pixels square.
QImage DrawChooserIcon(ChooserIcon icon, const QColor& colour, int pixels);
// "Aa" in the given font file beside the recent clock, on white (a JPEG).
QImage DrawRecentFontsIcon(const QImage& letters, int pixels);

} // namespace Quorbel::Resources::Tools
