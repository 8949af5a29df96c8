#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace Quorbel::Resources::Tools {

// One stamp of the drawing page's brushes: its file name without extension
// and the picture, white with the coverage in alpha.
struct BrushStamp {
    QString key;
    QImage image;
};

// The thirteen stamps "1" … "13", each `pixels` square.
QList<BrushStamp> BrushStamps(int pixels);
// The first brush's preview: a short wave laid with its stamp, so the soft
// round stamp does not look like a plain dot in the picker.
QImage StrokePreview(const QImage& stamp, int pixels);
// The tile of the transparency checkerboard behind the drawing page's
// layers: two squares of each grey, `square` pixels a side.
QImage CheckerboardTile(int square);

} // namespace Quorbel::Resources::Tools
