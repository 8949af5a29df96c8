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
    // What a screen reader says of it: the name of the file or photo it came
    // from (the copy's is a made-up one); empty when it came unnamed.
    QString Name;
};

} // namespace Quorbel::Resources
