/*
 * Gives the premium look only to a CardItem whose license is exactly "premium". Any other license,
 * another kind of record or null falls to RWKStickerTemplate, so the answer is never the base's.
 */
#pragma once

#include "api/records/community/CardItem.h"
#include "controls/selectors/DataTemplateSelector.h"

namespace Quorbel {

// Sticker search results: premium stickers carry the shop's look.
class StickerEditorSearchDataSelector : public RecordTemplateSelector {
public:
    DataTemplate PremiumStickerTemplate;
    DataTemplate RWKStickerTemplate;

    DataTemplate SelectTemplateCore(const NotifyPropertyChanged* item) const override
    {
        const auto* card = dynamic_cast<const CardItem*>(item);
        return card && card->license == QLatin1String("premium") ? PremiumStickerTemplate : RWKStickerTemplate;
    }
};

} // namespace Quorbel
