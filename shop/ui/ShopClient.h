#pragma once

#include <memory>

namespace Quorbel {
class Merovant;
}

namespace Quorbel::Shop {

// The community client the shop's pages and popups read: whether the user
// is signed in, and the segmented shop list with each item's similar items.
// The program sets its own client at start; without one nobody is signed in
// and no item has similar items.
class ShopClient {
public:
    ShopClient() = delete;

    static void Set(std::shared_ptr<Merovant> client);
    static std::shared_ptr<Merovant> Current();
    static bool IsRegistered();
};

} // namespace Quorbel::Shop
