#pragma once
// The categories of the effect menu, one file each in this folder, each
// with its looks in menu order. LookRecords lists them in menu order.
#include "effects-core/looks/LookRecord.h"

namespace Quorbel::Looks {

LookCategory FxLooks();
LookCategory BlurLooks();
LookCategory ArtisticLooks();
LookCategory PopArtLooks();
LookCategory PaperLooks();
LookCategory DistortLooks();
LookCategory ColorLooks();

}  // namespace Quorbel::Looks
