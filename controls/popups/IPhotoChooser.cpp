/*
 * Holds the one installed factory and builds choosers from it.
 */
#include "controls/popups/IPhotoChooser.h"

#include <stdexcept>

namespace Quorbel {

namespace {
IPhotoChooser::Factory& InstalledFactory()
{
    // Built on first use, so SetFactory can run before other statics of the program exist.
    static IPhotoChooser::Factory factory;
    return factory;
}
} // namespace

void IPhotoChooser::SetFactory(Factory factory)
{
    InstalledFactory() = std::move(factory);
}

std::unique_ptr<IPhotoChooser> IPhotoChooser::Create()
{
    if (!InstalledFactory())
        throw std::logic_error("no photo chooser is installed");
    return InstalledFactory()();
}

} // namespace Quorbel
