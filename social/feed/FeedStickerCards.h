#pragma once

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

class QPushButton;
class QVBoxLayout;

namespace Quorbel {

class MyNetworkItem;
class Photo;

// The network feed's sticker cards above its photos: per card its title, a
// strip of its stickers and, for a card that links to a sticker list, "See
// all". A sticker opens the photo browser over the card's stickers; "See
// all" hands the list's address and title to SeeAll. Hidden while there is
// no card.
class FeedStickerCards final : public QWidget {
    Q_OBJECT

public:
    static constexpr int StickerSize = 96;
    static inline const QString StickersAction = QStringLiteral("quorbel://stickers");

    explicit FeedStickerCards(QWidget* parent = nullptr);

    // Draws the cards anew.
    void SetCards(const QList<std::shared_ptr<MyNetworkItem>>& cards);
    const QList<std::shared_ptr<MyNetworkItem>>& Cards() const { return cards; }

    // The sticker buttons of card, in order.
    QList<QPushButton*> StickerButtons(int card) const;
    // The card's "See all", or none when the card links nowhere.
    QPushButton* SeeAllButton(int card) const;

    // Where "See all" goes: the sticker list's address and the card's title.
    std::function<void(const QString& contentUrl, const QString& title)> SeeAll;

private:
    void StickerItems_ItemClick(const std::shared_ptr<MyNetworkItem>& card, const std::shared_ptr<Photo>& sticker);

    QVBoxLayout* const rows;
    QList<std::shared_ptr<MyNetworkItem>> cards;
    QList<QWidget*> cardWidgets;
};

} // namespace Quorbel
