#pragma once

#include <QImage>
#include <QString>

namespace Quorbel::Import {

// One picture of a device folder in a grid of tiles.
struct QuorbelFolderItem {
    QString FilePath;
    // Its tile picture; null when the file gave none.
    QImage Image;
};

} // namespace Quorbel::Import
