#pragma once

#include <memory>

namespace Quorbel::Resources {
class Category;
class Detail;
}

namespace Quorbel::Controls {

// One resource with the category it belongs to.
struct DetailInformation {
    std::shared_ptr<Resources::Category> category;
    std::shared_ptr<Resources::Detail> detail;
};

} // namespace Quorbel::Controls
