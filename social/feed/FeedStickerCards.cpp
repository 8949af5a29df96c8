/*
 * Draws one block per sticker card and opens the photo browser when a sticker is clicked. SetCards
 * throws the old blocks away and builds new ones, keeping cardWidgets parallel to cards so that an
 * index means the same card in both. The click handlers hold their card and sticker by shared
 * pointer. StickerButtons and SeeAllButton find buttons by object name, so the names set while
 * building must match the names looked up.
 */
#include "social/feed/FeedStickerCards.h"
#include "texts/TextDirection.h"

#include "api/records/community/Photo.h"
#include "api/records/community/MyNetworkItem.h"
#include "shell/widgets/ImageControl.h"
#include "social/browser/PhotoBrowserPopup.h"
#include "social/browser/PhotoListSource.h"
#include "texts/AppResources.h"
#include "shell/widgets/ButtonDressCheck.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace Quorbel {

namespace {

// The strip and the photo browser both take their stickers from here, so they agree on content and
// order. Null entries are dropped, and a card without data gives an empty list.
QList<std::shared_ptr<Photo>> StickersOf(const MyNetworkItem& card)
{
    QList<std::shared_ptr<Photo>> stickers;
    if (card.data)
        for (const std::shared_ptr<Photo>& sticker : *card.data)
            if (sticker)
                stickers << sticker;
    return stickers;
}

QPushButton* StickerButton(const Photo& sticker)
{
    auto* const button = new QPushButton;
    button->setObjectName(QStringLiteral("StickerItem"));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(FeedStickerCards::StickerSize, FeedStickerCards::StickerSize);
    button->setToolTip(sticker.title());
    // The picture lets the pointer through to its button.
    auto* const picture = new ImageControl(button);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The button already has its fixed size here, so the picture gets 88 by 88 of the 96 by 96,
    // with a margin of 4 on each side.
    picture->setGeometry(button->rect().adjusted(4, 4, -4, -4));
    picture->SetStretch(Platform::Stretch::Uniform);
    // Without a thumbnail address the picture's own address is used.
    picture->SetUrl(sticker.thumbUrl().isEmpty() ? sticker.url() : sticker.thumbUrl());
    return button;
}

} // namespace

FeedStickerCards::FeedStickerCards(QWidget* parent) : QWidget(parent), rows(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("FeedStickerCards"));
    rows->setContentsMargins(8, 4, 8, 4);
    hide();
}

void FeedStickerCards::SetCards(const QList<std::shared_ptr<MyNetworkItem>>& value)
{
    cards = value;
    // Deletes the blocks at once, along with their buttons and connections. The list still holds
    // the dead pointers until it is cleared.
    qDeleteAll(cardWidgets);
    cardWidgets.clear();
    for (const std::shared_ptr<MyNetworkItem>& card : cards) {
        auto* const row = new QWidget;
        row->setObjectName(QStringLiteral("StickerCard"));
        auto* const layout = new QVBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* const header = new QHBoxLayout;
        auto* const title = new QLabel(TextDirection::WithoutControls(card->title));
        // Plain text keeps a title that looks like markup from being rendered as such.
        title->setTextFormat(Qt::PlainText);
        title->setStyleSheet(QStringLiteral("font-weight: bold;"));
        header->addWidget(title, 1);
        if (card->action == StickersAction && !card->content_url.isEmpty()) {
            auto* const seeAll = new QPushButton(AppResources::gen_see_all());
            seeAll->setObjectName(QStringLiteral("SeeAllStickers"));
            ButtonDressCheck::KeepWords(*seeAll);
            seeAll->setFlat(true);
            seeAll->setCursor(Qt::PointingHandCursor);
            // SeeAll is read at the click, so it may be installed after the cards are drawn; while
            // it is empty the click does nothing.
            connect(seeAll, &QPushButton::clicked, this, [this, card] {
                if (SeeAll)
                    SeeAll(card->content_url, card->title);
            });
            header->addWidget(seeAll);
        }
        layout->addLayout(header);
        auto* const strip = new QWidget;
        auto* const stickers = new QHBoxLayout(strip);
        stickers->setContentsMargins(0, 0, 0, 0);
        for (const std::shared_ptr<Photo>& sticker : StickersOf(*card)) {
            QPushButton* const button = StickerButton(*sticker);
            connect(button, &QPushButton::clicked, this,
                    [this, card, sticker] { StickerItems_ItemClick(card, sticker); });
            stickers->addWidget(button);
        }
        stickers->addStretch(1);
        // A long strip scrolls sideways rather than widening the page.
        auto* const scroller = new QScrollArea;
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setWidget(strip);
        scroller->setWidgetResizable(true);
        scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Room for the horizontal bar is added below the stickers so that it does not cover them:
        // a bar 14 high makes the strip 110.
        scroller->setFixedHeight(StickerSize + scroller->horizontalScrollBar()->sizeHint().height());
        layout->addWidget(scroller);
        rows->addWidget(row);
        cardWidgets << row;
    }
    setVisible(!cards.isEmpty());
}

// An index out of range gives an empty list.
QList<QPushButton*> FeedStickerCards::StickerButtons(int card) const
{
    if (card < 0 || card >= cardWidgets.size())
        return {};
    return cardWidgets[card]->findChildren<QPushButton*>(QStringLiteral("StickerItem"));
}

QPushButton* FeedStickerCards::SeeAllButton(int card) const
{
    if (card < 0 || card >= cardWidgets.size())
        return nullptr;
    return cardWidgets[card]->findChild<QPushButton*>(QStringLiteral("SeeAllStickers"));
}

void FeedStickerCards::StickerItems_ItemClick(const std::shared_ptr<MyNetworkItem>& card,
                                              const std::shared_ptr<Photo>& sticker)
{
    PhotoBrowserPopup::Show(std::make_shared<PhotoListSource>(StickersOf(*card)), sticker);
}

} // namespace Quorbel
