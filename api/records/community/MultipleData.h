#pragma once

#include "api/answers/Responce.h"

#include <memory>

namespace Quorbel {

class Photo;
class ShopItem;

// One item of a list that mixes photos and shop packages: it holds one of the
// two. No JSON of its own.
class MultipleData : public Responce {
public:
    MultipleData() = default;
    explicit MultipleData(std::shared_ptr<Quorbel::Photo> photo);
    explicit MultipleData(std::shared_ptr<Quorbel::ShopItem> shopItem);

    std::shared_ptr<Quorbel::Photo> Photo;
    std::shared_ptr<Quorbel::ShopItem> ShopItem;

    // Two items of one photo are the same item (a list keeps the first); a
    // package may be promoted more than once, so shop items are only equal
    // to themselves.
    bool operator==(const MultipleData& other) const;
};

} // namespace Quorbel
