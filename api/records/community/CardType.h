#pragma once

namespace Quorbel {

// The kind of an explore or search card, which decides the view that shows it.
enum class CardType {
    NoType = 0,
    BannerCardWithDots = 1,
    SimpleBannerCard = 2,
    PhotoCollageCard = 3,
    PhotoGridCard = 4,
    PhotoSquareCard = 5, // never made from a type string
    PhotoInfiniteCard = 6,
    RecentSearchCard = 7,
    StickerCard = 8,
    ShopStickerCard = 9,
    UserCard = 10,
    TagCard = 11,
    StudioCard = 12,
    ToolCard = 13, // the views show the endless tool list when the card is infinite
};

} // namespace Quorbel
