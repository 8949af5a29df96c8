#pragma once

#include "api/outside/SkyDriveData.h"
#include "api/outside/OutsideHandlerArray.h"

namespace Quorbel {

using SkyDriveHandlerArray = OutsideHandlerArray<SkyDriveData>;

} // namespace Quorbel
