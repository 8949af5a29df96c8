/*
 * Maps a feed record to a template in two steps: SelectTemplateCore checks that the record is a
 * card, then ForKind chooses by the card's type. An empty template, and so the list's default
 * look, results for other records and for kinds without a look.
 */
#pragma once

#include "api/records/community/CardData.h"
#include "controls/selectors/DataTemplateSelector.h"

namespace Quorbel {

// The explore feed's cards, one look per kind of card.
class ExploreDataTemplateSelector : public RecordTemplateSelector {
public:
    DataTemplate BannerCardWithDots;
    DataTemplate SimpleBannerCard;
    DataTemplate PhotoCollageCard;
    DataTemplate PhotoGridCard;
    DataTemplate UserCard;
    DataTemplate TagCard;
    DataTemplate StudioCard;
    DataTemplate NoTypeCard;
    DataTemplate PhotoInfiniteCard;
    DataTemplate RecentSearchCard;
    DataTemplate StickerCard;
    DataTemplate ShopStickerCard;
    DataTemplate ToolCard;
    DataTemplate ToolInfiniteCard;

    DataTemplate SelectTemplateCore(const NotifyPropertyChanged* item) const override
    {
        const auto* card = dynamic_cast<const CardData*>(item);
        // The cast also gives null for a null item, so this covers both cases.
        if (!card)
            return RecordTemplateSelector::SelectTemplateCore(item);
        return ForKind(card->get_CardType(), card->infinite);
    }

    // Square photo cards have no look of their own.
    DataTemplate ForKind(CardType kind, bool infinite) const
    {
        // There is no default case, so compilers can warn when a new CardType is left out; a value
        // outside the enum reaches the final return.
        switch (kind) {
        case CardType::NoType: return NoTypeCard;
        case CardType::BannerCardWithDots: return BannerCardWithDots;
        case CardType::SimpleBannerCard: return SimpleBannerCard;
        case CardType::PhotoCollageCard: return PhotoCollageCard;
        case CardType::PhotoGridCard: return PhotoGridCard;
        case CardType::PhotoSquareCard: return {};
        case CardType::PhotoInfiniteCard: return PhotoInfiniteCard;
        case CardType::RecentSearchCard: return RecentSearchCard;
        case CardType::StickerCard: return StickerCard;
        case CardType::ShopStickerCard: return ShopStickerCard;
        case CardType::UserCard: return UserCard;
        case CardType::TagCard: return TagCard;
        case CardType::StudioCard: return StudioCard;
        // Only here does the infinite flag count: ToolCard with true gives ToolInfiniteCard, while
        // UserCard gives UserCard either way.
        case CardType::ToolCard: return infinite ? ToolInfiniteCard : ToolCard;
        }
        return {};
    }
};

} // namespace Quorbel
