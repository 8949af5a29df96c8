#pragma once

#include "api/answers/Responce.h"

namespace Quorbel {

// The common base of the shop's records; a new record is stamped with the
// current time.
class ShopBase : public Responce {
public:
    ShopBase() { SetDefaultValues(); }
};

} // namespace Quorbel
