#pragma once

#include "api/answers/Responce.h"

#include <QString>
#include <QUrl>

#include <memory>

namespace Quorbel {

class CardItem;

// A shop sticker package as a sticker card shows it; made from card items,
// not read from JSON.
class ShopStickerItem : public Responce {
public:
    ShopStickerItem() { SetDefaultValues(); }

    // From a card item: the card item's url becomes data_url, and its text
    // form url (empty while there is none).
    static std::shared_ptr<ShopStickerItem> From(const CardItem& item);

    QString id;
    QString license;
    QString title;
    QString type;
    QString package_uid;
    QString url;
    QUrl data_url;
    QString extension;
};

} // namespace Quorbel
