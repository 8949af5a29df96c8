#pragma once

#include <QtGlobal>

namespace Quorbel::Choosers {

// What the resource chooser page offers: stickers, frames or collage frames.
enum class ResourceChooserPageType : qint32 { Clipart = 0, Frame = 1, CollageFrame = 2 };

} // namespace Quorbel::Choosers
