#include "import-export/chooser/CollageFunctions.h"

#include "core/imaging/BitmapBin.h"
#include "core/imaging/BitmapImage.h"

namespace Quorbel::Controls {

QCoro::Task<QImage> CollageFunctions::CanvasBitmapFrom(IO::WFile file)
{
    const std::shared_ptr<Imaging::BitmapImage> bitmap = co_await Imaging::BitmapBin::OpenAsImageAndDecodeAsync(file);
    co_return bitmap->Picture();
}

} // namespace Quorbel::Controls
