#include "texts/LocalizedStrings.h"

#include "texts/AppResources.h"

namespace Quorbel::LocalizedResources {

const AppResources& LocalizedStrings::LocalizedResources() const { return AppResources::Instance(); }

} // namespace Quorbel::LocalizedResources
