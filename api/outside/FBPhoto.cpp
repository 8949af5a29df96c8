/*
 * Copies the id, description, image address and image out of a listing item.
 */
#include "api/outside/FBPhoto.h"

#include "api/outside/FBItem.h"

namespace Quorbel {

FBPhoto::FBPhoto(const FBItem& item) : Id(item.Id), Description(item.Description), ImageUri(item.ImageUri), Image(item.Image)
{
}

} // namespace Quorbel
