#pragma once

#include "core/files/WFile.h"

#include <QImage>
#include <QString>

#include <optional>

namespace Quorbel::Controls {

// One tile of the photo chooser's recent row: the camera tile, the
// background tile, a stored recent (its key and thumbnail file) or a picture
// of the picture library (its path and tile picture).
struct ChoosePicRecentItem {
    bool IsCamera = false;
    bool IsBackground = false;
    // A stored recent's thumbnail file.
    std::optional<IO::WFile> WFile;
    // A picture of the picture library.
    bool IsFile = false;
    QString FilePath;
    QImage Image;
    // A stored recent's key.
    QString key;
};

} // namespace Quorbel::Controls
