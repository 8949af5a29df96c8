#include "controls/cards/CardView.h"

#include "controls/cards/CardViewAccessible.h"

#include "api/lists/NetworkDataModel.h"
#include "api/records/community/ContestData.h"
#include "api/records/community/Photo.h"
#include "core/async/FireAndForget.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Quorbel {

namespace {

constexpr double SecondScale = 0.95;
constexpr double ThirdScale = 0.9;
constexpr double ContentInset = 20;

// A white card with a thin light border that darkens towards a heavier
// bottom edge; the content sits inside the border.
class Card final : public QGraphicsRectItem {
public:
    QGraphicsProxyWidget* Content = nullptr;
    std::shared_ptr<Photo> Shown;
    // How the content takes the focus when its card is on top.
    Qt::FocusPolicy ContentFocus = Qt::NoFocus;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        const QRectF r = rect();
        painter->fillRect(r, Qt::white);
        QLinearGradient border(r.topLeft(), r.bottomLeft());
        border.setColorAt(0.0, QColor(0xEE, 0xEE, 0xEE));
        border.setColorAt(0.8, QColor(0xEE, 0xEE, 0xEE));
        border.setColorAt(1.0, QColor(0x88, 0x88, 0x88));
        painter->setPen(QPen(QBrush(border), 1));
        painter->drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
        painter->fillRect(QRectF(r.left(), r.bottom() - 2.5, r.width(), 2.5), QColor(0x88, 0x88, 0x88));
    }
};

// Whether Tab has anything to go to on a card: a card with nothing to press
// would hold the focus where no key acts.
bool TakesTab(const QWidget& content)
{
    if (content.focusPolicy() & Qt::TabFocus)
        return true;
    const QList<QWidget*> inside = content.findChildren<QWidget*>();
    return std::any_of(inside.cbegin(), inside.cend(), [](const QWidget* w) { return w->focusPolicy() & Qt::TabFocus; });
}

Card* AsCard(QGraphicsRectItem* item)
{
    return static_cast<Card*>(item);
}

} // namespace

CardView::CardView(QWidget* parent) : QGraphicsView(parent)
{
    setScene(new QGraphicsScene(this));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setRenderHint(QPainter::Antialiasing);
    setBackgroundBrush(Qt::NoBrush);
    setFocusPolicy(Qt::StrongFocus);
    CardViewAccessible::Install();
    // A card's button keeps the scene's focus while the window is active,
    // and goes on telling a screen reader it has the focus, once the
    // keyboard is elsewhere (a click on the page, a popup over it): the
    // scene lets go of it as the focus leaves the view and its cards.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now || now == this || !scene()->focusItem())
            return;
        const QGraphicsProxyWidget* const proxy = now->window()->graphicsProxyWidget();
        if (!proxy || proxy->scene() != scene())
            scene()->setFocusItem(nullptr);
    });
}

CardView::~CardView()
{
    if (m_animation)
        m_animation->stop();
    DeleteCards();
}

void CardView::DeleteCards()
{
    // Out of the list before they go: a card's content is hidden as it is
    // deleted, and the accessibility event that sends asks this stack for
    // its cards, which must not name one half destroyed.
    const QList<QGraphicsRectItem*> cards = std::exchange(m_cards, {});
    qDeleteAll(cards);
}

void CardView::set_ItemTemplate(ItemTemplate value)
{
    _itemTemplate = std::move(value);
    OnPropertyChanged(QStringLiteral("ItemTemplate"));
}

void CardView::set_IncrementalLoadingEnabled(bool value)
{
    _incrementalLoadingEnabled = value;
    OnPropertyChanged(QStringLiteral("IncrementalLoadingEnabled"));
}

void CardView::set_DataSource(PhotoList list)
{
    m_list = std::move(list);
    m_collection = nullptr;
    m_collectionAlive = nullptr;
    InitializeLayers();
    OnPropertyChanged(QStringLiteral("DataSource"));
}

void CardView::set_DataSource(PhotoCollection* collection)
{
    m_list.reset();
    m_collection = collection;
    m_collectionAlive = collection;
    InitializeLayers();
    OnPropertyChanged(QStringLiteral("DataSource"));
}

CardView::PhotoList CardView::PhotoItemsList() const
{
    return m_list;
}

CardView::PhotoCollection* CardView::PhotoItemsCollection() const
{
    return m_collectionAlive ? m_collection : nullptr;
}

CardView::PagedPhotos* CardView::NetworkItems() const
{
    return dynamic_cast<PagedPhotos*>(PhotoItemsCollection());
}

void CardView::set_Source(std::shared_ptr<ContestData> contest)
{
    _source = std::move(contest);
    if (!_source)
        return;
    set_DataSource(_source->photos);
    OnPropertyChanged(QStringLiteral("Data"));
}

int CardView::Count() const
{
    if (const PhotoCollection* collection = PhotoItemsCollection())
        return static_cast<int>(collection->Items().size());
    return m_list ? static_cast<int>(m_list->size()) : 0;
}

std::shared_ptr<Photo> CardView::ItemAt(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    if (const PhotoCollection* collection = PhotoItemsCollection())
        return collection->Items().at(index);
    return m_list->at(index);
}

std::shared_ptr<Photo> CardView::CurrentItem() const
{
    return ItemAt(currentIndex);
}

double CardView::RatioHeight() const
{
    return height() > 0 ? height() * 0.95 : 240;
}

double CardView::CentreX() const
{
    return width() > 0 ? width() / 2.0 : 120;
}

double CardView::RestCentreY() const
{
    return (RatioHeight() + 30) / 0.8;
}

QGraphicsRectItem* CardView::Layer(int layer) const
{
    const int at = static_cast<int>(m_cards.size()) - 1 - layer;
    return at >= 0 && layer >= 0 ? m_cards.at(at) : nullptr;
}

int CardView::LayerCount() const
{
    return static_cast<int>(m_cards.size());
}

QWidget* CardView::LayerContent(int layer) const
{
    QGraphicsRectItem* card = Layer(layer);
    return card && AsCard(card)->Content ? AsCard(card)->Content->widget() : nullptr;
}

int CardView::LayerOf(const QWidget* content) const
{
    for (int layer = 0; layer < LayerCount(); ++layer)
        if (content && LayerContent(layer) == content)
            return layer;
    return -1;
}

std::shared_ptr<Photo> CardView::LayerPhoto(int layer) const
{
    QGraphicsRectItem* card = Layer(layer);
    return card ? AsCard(card)->Shown : nullptr;
}

void CardView::InitializeLayers()
{
    DeleteCards();
    AddChilds(currentIndex);
    AddChilds(currentIndex + 1);
    AddChilds(currentIndex + 2);
}

void CardView::AddChilds(int index)
{
    std::shared_ptr<Photo> photo = ItemAt(index);
    if (!photo)
        return;
    auto* card = new Card;
    card->Shown = photo;
    scene()->addItem(card);
    const int before = static_cast<int>(m_cards.size());
    m_cards.prepend(card);
    if (_itemTemplate) {
        if (QWidget* content = _itemTemplate(photo)) {
            card->Content = new QGraphicsProxyWidget(card);
            card->Content->setWidget(content);
            card->Content->setVisible(isVisible());
            card->ContentFocus = TakesTab(*content) ? card->Content->focusPolicy() : Qt::NoFocus;
            CardViewAccessible::Adopt(*content);
        }
    }
    // New cards go beneath the others.
    for (int i = 0; i < m_cards.size(); ++i)
        m_cards.at(i)->setZValue(i);
    LayoutCards();
    KeepTabOnTopCard();
    if (before == 0)
        InitializeFirstLayerChildEvents();
    else
        SetLayerScale(before, before == 1 ? SecondScale : ThirdScale, RestCentreY());
}

void CardView::InitializeFirstLayerChildEvents()
{
    if (QGraphicsRectItem* top = Layer(0))
        top->setTransform(QTransform::fromTranslate(m_firstLayerX, 0));
}

// The cards behind lie under the top one: Tab goes to the top card's
// buttons (an author's link) and past the others.
void CardView::KeepTabOnTopCard()
{
    for (int layer = 0; layer < LayerCount(); ++layer)
        if (QGraphicsProxyWidget* const content = AsCard(Layer(layer))->Content)
            content->setFocusPolicy(layer == 0 ? AsCard(Layer(layer))->ContentFocus : Qt::NoFocus);
}

void CardView::SetFirstLayerX(double x)
{
    m_firstLayerX = x;
    InitializeFirstLayerChildEvents();
}

void CardView::SetLayerScale(int layer, double factor, double centreY)
{
    if (QGraphicsRectItem* card = Layer(layer)) {
        const double cx = CentreX();
        card->setTransform(QTransform().translate(cx, centreY).scale(factor, factor).translate(-cx, -centreY));
    }
}

void CardView::ResetTransformations()
{
    SetLayerScale(1, SecondScale, RestCentreY());
    SetLayerScale(2, ThirdScale, RestCentreY());
}

void CardView::DeleteFirstLayerChild()
{
    if (m_cards.isEmpty())
        return;
    delete m_cards.takeLast();
}

void CardView::LayoutCards()
{
    scene()->setSceneRect(0, 0, std::max(0, width()), std::max(0, height()));
    const double contentHeight = RatioHeight() - ContentInset;
    const double cardHeight = contentHeight + 1 + 2.5;
    for (QGraphicsRectItem* item : std::as_const(m_cards)) {
        Card* card = AsCard(item);
        card->setRect(0, 0, std::max(0, width()), cardHeight);
        card->setPos(0, (height() - cardHeight) / 2);
        if (card->Content)
            card->Content->setGeometry(QRectF(1, 1, std::max(0, width() - 2), contentHeight));
    }
}

void CardView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    LayoutCards();
    ResetTransformations();
}

void CardView::showEvent(QShowEvent* event)
{
    QGraphicsView::showEvent(event);
    ShowContents(true);
}

void CardView::hideEvent(QHideEvent* event)
{
    QGraphicsView::hideEvent(event);
    ShowContents(false);
}

// A card's content is a window of its own that only this view's scene
// draws, and the accessibility tree lists it beside the program's window:
// it shows only while the view does, so that it leaves the tree with the
// view's page instead of staying on every page that follows.
void CardView::ShowContents(bool shown)
{
    for (QGraphicsRectItem* item : std::as_const(m_cards))
        if (QGraphicsProxyWidget* const content = AsCard(item)->Content)
            content->setVisible(shown);
}

void CardView::OpenTopCard()
{
    if (Layer(0) && !m_animation)
        emit Tapped();
}

void CardView::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QGraphicsView::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Left reads as the left edge in a right-to-left layout too: the
        // card goes the way of the arrow.
        NextWithAnimation(event->key() == Qt::Key_Left ? -1 : 1);
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // A button of the top card that holds the focus takes its own keys.
        if (scene()->focusItem()) {
            QGraphicsView::keyPressEvent(event);
            return;
        }
        OpenTopCard();
        event->accept();
        return;
    default:
        QGraphicsView::keyPressEvent(event);
    }
}

void CardView::focusInEvent(QFocusEvent* event)
{
    QGraphicsView::focusInEvent(event);
    // Tab comes to the stack itself, where the keys act on the top card,
    // before the next Tab goes on to that card's buttons; the scene would
    // hand the focus to the first of them at once.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        scene()->setFocusItem(nullptr);
    viewport()->update();
    TellFocusedCard();
}

void CardView::focusOutEvent(QFocusEvent* event)
{
    QGraphicsView::focusOutEvent(event);
    viewport()->update();
}

void CardView::TellFocusedCard()
{
    if (!hasFocus() || !QAccessible::isActive())
        return;
    if (QWidget* const content = LayerContent(0)) {
        if (QAccessibleInterface* const card = QAccessible::queryAccessibleInterface(content)) {
            QAccessibleEvent focus(card, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
    }
}

// The focused stack rings its top card, which the keys act on.
void CardView::drawForeground(QPainter* painter, const QRectF& rect)
{
    QGraphicsView::drawForeground(painter, rect);
    QGraphicsRectItem* top = Layer(0);
    if (!hasFocus() || !top)
        return;
    painter->save();
    painter->setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(top->sceneBoundingRect().adjusted(1, 1, -1, -1));
    painter->restore();
}

void CardView::mousePressEvent(QMouseEvent* event)
{
    QGraphicsRectItem* top = Layer(0);
    if (event->button() != Qt::LeftButton || !top || m_animation
        || !top->sceneBoundingRect().contains(mapToScene(event->position().toPoint()))) {
        QGraphicsView::mousePressEvent(event);
        return;
    }
    event->accept();
    m_dragging = true;
    m_lastDragX = event->position().x();
    m_pressX = m_lastDragX;
    // The card takes the press for a drag: the button is clicked only if the
    // pointer comes up where it went down.
    m_pressedButton = TopCardButtonAt(event->position().toPoint());
    SetFirstLayerX(0);
}

void CardView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging) {
        QGraphicsView::mouseMoveEvent(event);
        return;
    }
    event->accept();
    const double x = event->position().x();
    Layer_ManipulationDelta(x - m_lastDragX);
    m_lastDragX = x;
}

void CardView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging) {
        QGraphicsView::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    Layer_ManipulationDelta(event->position().x() - m_lastDragX);
    m_dragging = false;
    // A few pixels of wobble still make a tap.
    const bool tapped = std::abs(event->position().x() - m_pressX) < 6;
    const QPointer<QAbstractButton> button = std::exchange(m_pressedButton, nullptr);
    FireAndForget(Layer_ManipulationCompleted());
    if (!tapped)
        return;
    if (button)
        button->click();
    else
        emit Tapped();
}

QAbstractButton* CardView::TopCardButtonAt(QPoint viewportPoint) const
{
    QGraphicsRectItem* top = Layer(0);
    QGraphicsProxyWidget* proxy = top ? AsCard(top)->Content : nullptr;
    QWidget* content = proxy ? proxy->widget() : nullptr;
    if (!content)
        return nullptr;
    const QPoint at = proxy->mapFromScene(mapToScene(viewportPoint)).toPoint();
    for (QWidget* widget = content->childAt(at); widget && widget != content; widget = widget->parentWidget())
        if (auto* button = qobject_cast<QAbstractButton*>(widget); button && button->isEnabled())
            return button;
    return nullptr;
}

void CardView::Layer_ManipulationDelta(double dx)
{
    QGraphicsRectItem* top = Layer(0);
    if (!top)
        return;
    SetFirstLayerX(m_firstLayerX + dx);
    const double w = top->rect().width();
    const double r = w > 0 ? std::abs(m_firstLayerX / w) : 1;
    top->setOpacity(r < 1 ? 1 - std::abs(m_firstLayerX) / (2 * w) : 0);
    const double c = RestCentreY();
    const double centreY = c + r * (c - (RatioHeight() + 30) * 0.5) / c;
    SetLayerScale(1, r < 1 ? SecondScale + 0.05 * r : 1.0, centreY);
    SetLayerScale(2, r < 1 ? ThirdScale + 0.05 * r : SecondScale, centreY);
}

QCoro::Task<void> CardView::Layer_ManipulationCompleted()
{
    QPointer<CardView> self(this);
    QGraphicsRectItem* top = Layer(0);
    if (!top)
        co_return;
    const double w = top->rect().width();
    const double r = w > 0 ? std::abs(m_firstLayerX / w) : 0;
    if (r > SwipeRatio) {
        co_await Next();
        if (!self)
            co_return;
    } else {
        ResetTransformations();
        top->setOpacity(1);
    }
    if (QGraphicsRectItem* now = Layer(0))
        now->setOpacity(1);
    SetFirstLayerX(0);
}

QCoro::Task<void> CardView::Next()
{
    QPointer<CardView> self(this);
    DeleteFirstLayerChild();
    const int n = Count();
    if (currentIndex < n - 1) {
        currentIndex += 1;
        m_firstLayerX = 0;
        InitializeFirstLayerChildEvents();
        ResetTransformations();
        AddChilds(currentIndex + 2);
    } else {
        // The last photo has gone (or the source shrank under the stack).
        int next = 0;
        // A paged list goes on with its next page rather than loading its
        // first page again, which would never show the later ones.
        if (PagedPhotos* paged = NetworkItems(); _incrementalLoadingEnabled && paged && paged->NextPageUrl()
                                                 && !paged->NextPageUrl()->isEmpty() && paged->HasMoreItems()) {
            co_await paged->LoadMoreItemsAsync(1);
            if (!self)
                co_return;
            if (Count() > n)
                next = n;
        }
        currentIndex = next;
        m_firstLayerX = 0;
        InitializeLayers();
    }
    KeepTabOnTopCard();
    if (_source)
        _source->CurrentPhotoIndex = currentIndex;
    emit Advanced();
    if (self)
        TellFocusedCard();
}

void CardView::NextWithAnimation(int direction)
{
    QGraphicsRectItem* top = Layer(0);
    if (!top || m_animation)
        return;
    auto* group = new QParallelAnimationGroup(this);
    const auto animate = [this, group](double from, double to, std::function<void(double)> apply) {
        auto* animation = new QVariantAnimation(group);
        animation->setDuration(AnimationMs);
        animation->setStartValue(from);
        animation->setEndValue(to);
        connect(animation, &QVariantAnimation::valueChanged, this,
                [apply = std::move(apply)](const QVariant& value) { apply(value.toDouble()); });
        group->addAnimation(animation);
    };
    animate(m_firstLayerX, (direction < 0 ? -2 : 2) * top->rect().width(), [this](double x) { SetFirstLayerX(x); });
    if (QGraphicsRectItem* second = Layer(1)) {
        animate(second->transform().m11(), 1.0, [this](double f) { SetLayerScale(1, f, RestCentreY()); });
        if (QGraphicsRectItem* third = Layer(2))
            animate(third->transform().m11(), SecondScale, [this](double f) { SetLayerScale(2, f, RestCentreY()); });
    }
    m_animation = group;
    connect(group, &QAbstractAnimation::finished, this, [this, group] {
        group->deleteLater();
        FireAndForget(Sb_Completed());
    });
    group->start();
}

QCoro::Task<void> CardView::Sb_Completed()
{
    QPointer<CardView> self(this);
    co_await Next();
    if (!self)
        co_return;
    m_animation = nullptr;
    if (QGraphicsRectItem* top = Layer(0))
        top->setOpacity(1.0);
    SetFirstLayerX(0);
}

} // namespace Quorbel
