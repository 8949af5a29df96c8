#pragma once

#include "composition/tools/VectorDrawing.h"

#include <QList>
#include <QString>

namespace Quorbel::Resources::Tools {

// One drawn item: its file name (without extension), its caption and its picture.
struct VectorItem {
    QString key;
    QString title;
    VectorDrawing drawing;
};

struct VectorCategory {
    QString key;
    QString title;
    QList<VectorItem> items;
};

// The sticker categories (hearts, stars, speech bubbles, faces).
QList<VectorCategory> StickerCategories();
// The shape masks: plain black outlines the photo is cut to.
QList<VectorCategory> ShapeCategories();

} // namespace Quorbel::Resources::Tools
