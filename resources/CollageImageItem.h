#pragma once

#include "core/files/WFile.h"

#include <QImage>
#include <QString>

namespace Quorbel::Resources {

// One picture chosen for a collage, in the order chosen.
struct CollageImageItem {
    // What the template previews draw.
    QImage Canvas;
    QString OriginSource;
    // The picture itself: a private copy.
    IO::WFile File;
};

} // namespace Quorbel::Resources
