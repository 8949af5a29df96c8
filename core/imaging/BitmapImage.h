#pragma once

#include "core/imaging/BitmapSource.h"

namespace Quorbel::Imaging {

// A bitmap for showing a decoded picture; its pixels are not written.
class BitmapImage : public BitmapSource {
    Q_OBJECT
public:
    BitmapImage() = default;
};

} // namespace Quorbel::Imaging
