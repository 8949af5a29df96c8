#pragma once

// The chooser hands its collage pictures on in the resource records'
// DetailArgs, so the item lives with them.
#include "resources/CollageImageItem.h"

namespace Quorbel::Controls {

using Resources::CollageImageItem;

} // namespace Quorbel::Controls
