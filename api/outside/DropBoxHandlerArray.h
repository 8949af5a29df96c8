#pragma once

#include "api/outside/Content.h"
#include "api/outside/OutsideHandlerArray.h"

namespace Quorbel {

using DropBoxHandlerArray = OutsideHandlerArray<Content>;

} // namespace Quorbel
