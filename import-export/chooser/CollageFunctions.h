#pragma once

#include "core/files/WFile.h"

#include <QImage>

#include <QCoro/QCoroTask>

namespace Quorbel::Controls {

class CollageFunctions {
public:
    CollageFunctions() = delete;

    // The file's picture as the collage previews draw it. Fails with the
    // error of a file that cannot be opened or decoded.
    static QCoro::Task<QImage> CanvasBitmapFrom(IO::WFile file);
};

} // namespace Quorbel::Controls
