#pragma once

#include <QImage>
#include <QString>

#include <functional>

namespace Quorbel::Controls {

// One entry of the photo chooser's source list.
struct ChoosePicCategoryItem {
    QString Name;
    // What a tap does for an ordinary entry.
    std::function<void()> Action;
    // A picture-library folder: a tap runs ActionPath with FolderPath.
    bool IsFolder = false;
    // SVGPath names a bitmap file instead of a vector icon resource.
    bool IsPNGPath = false;
    std::function<void(const QString&)> ActionPath;
    QString FolderPath;
    // A folder's tile picture; null for the other entries.
    QImage Icon;
    QString SVGPath;
    bool IsMore = false;
};

} // namespace Quorbel::Controls
