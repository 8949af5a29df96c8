#include "platform/camera/ICameraSource.h"

#include "platform/camera/QtCameraSource.h"

namespace Quorbel::Platform {
namespace {

std::shared_ptr<ICameraSource>& InstalledSource()
{
    static std::shared_ptr<ICameraSource> source;
    return source;
}

} // namespace

std::shared_ptr<ICameraSource> ICameraSource::Installed()
{
    std::shared_ptr<ICameraSource>& source = InstalledSource();
    if (!source)
        source = std::make_shared<QtCameraSource>();
    return source;
}

void ICameraSource::Install(std::shared_ptr<ICameraSource> source)
{
    InstalledSource() = std::move(source);
}

} // namespace Quorbel::Platform
