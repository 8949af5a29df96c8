#pragma once

#include "resources/Category.h"
#include "resources/Detail.h"

#include <memory>

namespace Quorbel::Resources {

// A resource together with the category it was listed in.
struct DetailInformation {
    std::shared_ptr<Resources::Category> Category;
    std::shared_ptr<Resources::Detail> Detail;

    // The resource's own rule; false without one.
    bool IsFromShop() const { return Detail && Detail->IsFromShop(); }
};

} // namespace Quorbel::Resources
