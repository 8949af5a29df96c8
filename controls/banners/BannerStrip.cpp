/*
 * Runs a row of banner cards as an endless carousel by rotating the list instead of scrolling a
 * view. A timer tick and a long enough swipe both end in MovePanel, which takes a banner from one
 * end of the shared collection and puts it at the other; the collection's signals then make
 * RebuildCards lay out the row anew. Resizes go to MainBannerControl_SizeChanged, which a subclass
 * can override to choose the card size. Showing and hiding the strip lead to Loaded and Unloaded,
 * which start and stop the timer.
 */
#include "controls/banners/BannerStrip.h"

#include "controls/banners/BannerCard.h"
#include "shell/window/AppModel.h"
#include "texts/AppResources.h"
#include "texts/NumberedName.h"

#include <QHBoxLayout>
#include <QResizeEvent>

#include <cmath>

namespace Quorbel {

BannerStrip::BannerStrip(int turnMs, ICarouselClock* clock, QWidget* parent)
    : QWidget(parent), BannersPanel(new QWidget(this)), bannerTimer(new CarouselTimer(turnMs, clock, this)),
      m_row(new QWidget(BannersPanel)), m_cards(new QHBoxLayout(m_row))
{
    m_cards->setContentsMargins(0, 0, 0, 0);
    m_cards->setSpacing(0);
    // The row takes the size of its cards whatever the panel's width.
    m_cards->setSizeConstraint(QLayout::SetFixedSize);
    connect(bannerTimer, &CarouselTimer::Tick, this, &BannerStrip::BannerTimer_Tick);
}

void BannerStrip::SetBannerContainerWidth(double value)
{
    m_containerWidth = value;
    BannersPanel->setFixedWidth(static_cast<int>(value));
}

void BannerStrip::SetBannerWidth(double value)
{
    // Stored before the height is set, because SetBannerHeight sizes the cards from both. A width
    // of 320 gives a height of 188, and 400 gives 235.
    m_bannerWidth = value;
    SetBannerHeight(std::trunc(value / 1.7));
}

void BannerStrip::SetBannerHeight(double value)
{
    m_bannerHeight = value;
    for (BannerCard* card : Cards())
        card->setFixedSize(static_cast<int>(m_bannerWidth), static_cast<int>(m_bannerHeight));
    BannersPanel->setFixedHeight(static_cast<int>(value));
}

void BannerStrip::SetBanners(std::shared_ptr<BannerCollection> banners)
{
    // The old list may live on with its supplier, so its signals must be cut or its changes would
    // still rebuild this strip.
    for (const QMetaObject::Connection& connection : m_bannerConnections)
        disconnect(connection);
    m_bannerConnections.clear();
    m_banners = std::move(banners);
    if (m_banners) {
        m_bannerConnections << connect(m_banners.get(), &BannerCollection::Inserted, this, &BannerStrip::RebuildCards)
                            << connect(m_banners.get(), &BannerCollection::Removed, this, &BannerStrip::RebuildCards);
    }
    CheckBanners();
    // Needed even though appended banners already trigger a rebuild: a list that CheckBanners
    // leaves alone sends no signal, and a null list must still empty the row.
    RebuildCards();
}

void BannerStrip::CheckBanners()
{
    // Without a list there is nothing to prepare; the strip keeps its state.
    if (!m_banners)
        return;
    const int count = m_banners->Count();
    if (count < 2) {
        canMoveBanners = false;
        bannerTimer->Stop();
        return;
    }
    if (count <= 4) {
        // Repeats whole rounds of the list until it has at least 6 entries: 2 become 6, 3 become 6
        // and 4 become 8. The copy keeps each round to the original banners while the list grows.
        // The supplier sees the repeats too, and setting the same list again adds none, as it then
        // has more than 4.
        const QList<BannerCollection::Item> copy = m_banners->Items();
        while (m_banners->Count() < 6)
            for (const BannerCollection::Item& item : copy)
                m_banners->Append(item);
    }
}

void BannerStrip::SetBannerListPosition(int width)
{
    // An unchanged width is skipped only once the panel has a width. A call made before there were
    // banners therefore does not block a later one with the same value.
    if (width == oldWidth && m_containerWidth != 0)
        return;
    oldWidth = width;
    if (!m_banners)
        return;
    SetBannerContainerWidth(static_cast<double>(SpannedCards()) * width);
}

// An even count loses one, so 6 cards span 5 and 7 span 7; an empty or absent list gives 0. Six
// cards of 320 thus make a panel of 1600, with the last card beyond its edge.
int BannerStrip::SpannedCards() const
{
    const int count = m_banners ? m_banners->Count() : 0;
    return count % 2 == 0 && count != 0 ? count - 1 : count;
}

void BannerStrip::MovePanel(bool moveToRight, bool isResetTimer)
{
    if (!m_banners || m_banners->Count() < 2)
        return;
    if (moveToRight) {
        // Copied and not referenced: RemoveAt destroys the element that At refers to. Moving right
        // turns A B C into C A B, moving left into B C A.
        const BannerCollection::Item last = m_banners->At(m_banners->Count() - 1);
        m_banners->RemoveAt(m_banners->Count() - 1);
        m_banners->Insert(0, last);
    } else {
        const BannerCollection::Item first = m_banners->At(0);
        m_banners->RemoveAt(0);
        m_banners->Append(first);
    }
    // After a swipe the full interval starts over, so the next turn does not follow at once; a
    // timer tick leaves the timer running.
    if (isResetTimer) {
        bannerTimer->Stop();
        bannerTimer->Start();
    }
}

void BannerStrip::StackPanel_ManipulationCompleted(double x)
{
    if (!canMoveBanners)
        return;
    // A swipe must go beyond 100 either way: from 300 to 420 moves right, while exactly 100 does
    // nothing.
    const double dx = x - startPosition;
    if (dx > 100)
        MovePanel(true, true);
    else if (dx < -100)
        MovePanel(false, true);
}

// Cards and the ad slots of a subclass both report here, so the receiver has to tell them apart by
// the sender.
void BannerStrip::CardBorder_Tapped(QObject* sender)
{
    emit BannerItemClicked(sender, Tag);
}

void BannerStrip::BannerTimer_Tick()
{
    if (canMoveBanners)
        MovePanel(false, false);
}

// Read from the layout each time, so there is no second list to keep in step with RebuildCards.
QList<BannerCard*> BannerStrip::Cards() const
{
    QList<BannerCard*> cards;
    for (int i = 0; i < m_cards->count(); ++i)
        if (auto* card = qobject_cast<BannerCard*>(m_cards->itemAt(i)->widget()))
            cards << card;
    return cards;
}

void BannerStrip::RebuildCards()
{
    // The layout item does not own its widget, so each needs its own delete.
    while (QLayoutItem* item = m_cards->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (!m_banners)
        return;
    for (const BannerCollection::Item& banner : m_banners->Items()) {
        auto* card = new BannerCard(banner, m_row);
        // A banner whose picture carries its words has no title to say: a
        // screen reader numbers it among the strip's.
        if (card->text().trimmed().isEmpty())
            card->setAccessibleName(NumberedName(AppResources::gen_banner(), m_cards->count() + 1));
        if (m_bannerWidth > 0)
            card->setFixedSize(static_cast<int>(m_bannerWidth), static_cast<int>(m_bannerHeight));
        connect(card, &BannerCard::Tapped, this, [this](BannerCard* tapped) { CardBorder_Tapped(tapped); });
        connect(card, &BannerCard::ManipulationStarted, this, &BannerStrip::Border_ManipulationStarted);
        connect(card, &BannerCard::ManipulationCompleted, this, &BannerStrip::StackPanel_ManipulationCompleted);
        // Added only now because the numbering above counts the cards already in the row: the
        // first card becomes 1.
        m_cards->addWidget(card);
    }
}

void BannerStrip::Loaded()
{
    if (canMoveBanners)
        bannerTimer->Start();
}

void BannerStrip::Unloaded()
{
    bannerTimer->Stop();
}

void BannerStrip::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // m_loaded pairs each Loaded with one Unloaded. A strip shown again after its window was
    // minimised is still loaded, and its timers are not restarted.
    if (m_loaded)
        return;
    m_loaded = true;
    Loaded();
}

void BannerStrip::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A hidden parent window is no unload of the strip.
    if (event->spontaneous() || !m_loaded)
        return;
    m_loaded = false;
    Unloaded();
}

void BannerStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    MainBannerControl_SizeChanged(event->size().width(), WindowWidth());
}

// Falls back to the strip's own top-level window while the application model or its window does
// not exist yet.
double BannerStrip::WindowWidth() const
{
    if (AppModel::IsInitialized() && AppModel::CurrentModel().Window())
        return AppModel::CurrentModel().Window()->width();
    return window()->width();
}

} // namespace Quorbel
