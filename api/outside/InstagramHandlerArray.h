#pragma once

#include "api/outside/InstagramData.h"
#include "api/outside/OutsideHandlerArray.h"

namespace Quorbel {

using InstagramHandlerArray = OutsideHandlerArray<InstagramData>;

} // namespace Quorbel
