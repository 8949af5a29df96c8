#pragma once

#include <QImage>
#include <QStringList>

namespace Quorbel::Editor {

// The colours a picture suggests for a colour background: its most frequent
// reddish, greenish and bluish colour and one colour from the ranking of all
// its colours, taken from a 120 × 120 thumbnail squeezed from the picture.
// Colours are compared exactly; a channel counts as leading when it exceeds
// each of the other two by at least 2.
struct DominantColors {
    static constexpr int ThumbnailSide = 120;

    // The texts to insert, "#AARRGGBB", in insertion order: the colour from
    // the whole ranking first, then the reddish, greenish and bluish ones,
    // each where the thumbnail has one.
    static QStringList Of(const QImage& thumbnail);
    // The thumbnail of the picture file; empty when it cannot be decoded.
    static QImage Thumbnail(const QString& filePath);
    // Each text inserted at index 4, so that the last one comes first and the
    // palette's first four entries stay on top.
    static void InsertInto(QStringList& palette, const QStringList& colors);
};

} // namespace Quorbel::Editor
