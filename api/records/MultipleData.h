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
    explicit MultipleData(std::shared_ptr<Quorbel::Photo> photo);
    explicit MultipleData(std::shared_ptr<Quorbel::ShopItem> shopItem);

    std::shared_ptr<Quorbel::Photo> Photo;
    std::shared_ptr<Quorbel::ShopItem> ShopItem;
};

} // namespace Quorbel
