/*
 * Presents the painted card list to assistive tools through Qt's accessibility interfaces. The
 * list's children are the model's rows first and the "See All" buttons after them, and childCount,
 * child and indexOfChild must keep to that order. Interfaces for cards are made on demand and kept
 * with a persistent index and their registered id, so asking again for a card gives the same
 * object. Install must run before Qt can find this class for a list.
 */
#include "social/search/SearchCardListAccessible.h"

#include "social/search/SearchCardList.h"

#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace Quorbel {

namespace {

// One card: what the list paints in one cell of its model.
class CardAccessible final : public QAccessibleInterface {
public:
    CardAccessible(SearchCardList* list, const QModelIndex& index) : list(list), index(index) {}

    bool isValid() const override { return list && index.isValid(); }
    // A card is painted and has no QObject of its own, so it is registered and found by id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list ? list->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(list.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    // Answers for the name alone, preferring the model's accessible text and falling back to its
    // display text.
    QString text(QAccessible::Text kind) const override
    {
        if (!isValid() || kind != QAccessible::Name)
            return {};
        const QString named = index.data(Qt::AccessibleTextRole).toString();
        return named.isEmpty() ? index.data(Qt::DisplayRole).toString() : named;
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect cell = list->visualRect(index);
        // Accessibility wants screen coordinates, while visualRect answers in the viewport's.
        return QRect(list->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        // Checked first, because the list may already be gone and is used below.
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        // A card scrolled out of the list's view is not showing.
        if (!list->isVisible() || !list->viewport()->rect().intersects(list->visualRect(index)))
            state.invisible = state.offscreen = true;
        state.disabled = !index.flags().testFlag(Qt::ItemIsEnabled);
        return state;
    }

private:
    // Turns null when the list is destroyed, and the index below turns invalid when its row goes,
    // so an interface still held by a client reports itself invalid.
    QPointer<SearchCardList> list;
    QPersistentModelIndex index;
};

// Qt offers an object to its factories by class name. Null for other names leaves those objects to
// the other factories.
QAccessibleInterface* CardListFactory(const QString& className, QObject* object)
{
    if (className != QLatin1String(SearchCardList::staticMetaObject.className()))
        return nullptr;
    auto* const list = qobject_cast<SearchCardList*>(object);
    return list ? new SearchCardListAccessible(list) : nullptr;
}

} // namespace

void SearchCardListAccessible::Install()
{
    // The static's initializer runs once, however often Install is called.
    static const bool installed = [] {
        QAccessible::installFactory(CardListFactory);
        return true;
    }();
    (void)installed;
}

SearchCardListAccessible::SearchCardListAccessible(SearchCardList* list) : QAccessibleWidget(list, QAccessible::List)
{
}

// Registered interfaces belong to Qt's cache and would outlive this object, so they are deleted by
// id here.
SearchCardListAccessible::~SearchCardListAccessible()
{
    for (const auto& [index, id] : cards)
        QAccessible::deleteAccessibleInterface(id);
}

// The cast holds because the constructor accepts no other widget type.
SearchCardList* SearchCardListAccessible::List() const { return static_cast<SearchCardList*>(widget()); }

int SearchCardListAccessible::CardCount() const { return List()->model() ? List()->model()->rowCount() : 0; }

// Drops cards whose row was removed or whose model is no longer the list's, deleting their
// interfaces. Pointers to those interfaces are dead afterwards.
void SearchCardListAccessible::ForgetGone() const
{
    const QAbstractItemModel* const model = List()->model();
    const auto gone = std::remove_if(cards.begin(), cards.end(), [model](const auto& card) {
        if (card.first.isValid() && card.first.model() == model)
            return false;
        QAccessible::deleteAccessibleInterface(card.second);
        return true;
    });
    cards.erase(gone, cards.end());
}

// Reuses the card's interface when there is one; indexOfChild compares pointers and depends on
// this. Registering a new one hands its ownership to Qt.
QAccessibleInterface* SearchCardListAccessible::CardInterface(const QModelIndex& index) const
{
    for (const auto& [held, id] : cards)
        if (held == index)
            return QAccessible::accessibleInterface(id);
    auto* const card = new CardAccessible(List(), index);
    cards.append({QPersistentModelIndex(index), QAccessible::registerAccessibleInterface(card)});
    return card;
}

int SearchCardListAccessible::childCount() const
{
    return CardCount() + static_cast<int>(List()->SeeAllButtons().size());
}

// With 5 cards and 2 buttons, 0 to 4 are cards, 5 and 6 the buttons, and 7 gives null.
QAccessibleInterface* SearchCardListAccessible::child(int index) const
{
    if (index < 0)
        return nullptr;
    ForgetGone();
    const int count = CardCount();
    if (index < count)
        return CardInterface(List()->model()->index(index, 0));
    const QList<QPushButton*> buttons = List()->SeeAllButtons();
    index -= count;
    return index < buttons.size() ? QAccessible::queryAccessibleInterface(buttons.at(index)) : nullptr;
}

// The reverse of child: with 5 cards the second button is 6. A card whose row or model is gone
// gives -1, as does an unknown interface.
int SearchCardListAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child)
        return -1;
    const QList<QPushButton*> buttons = List()->SeeAllButtons();
    for (qsizetype i = 0; i < buttons.size(); ++i)
        if (child->object() == buttons.at(i))
            return CardCount() + static_cast<int>(i);
    for (const auto& [held, id] : cards)
        if (QAccessible::accessibleInterface(id) == child)
            return held.isValid() && held.model() == List()->model() ? held.row() : -1;
    return -1;
}

// Buttons are tried first because they lie over the cards. Their geometry and indexAt both use
// viewport coordinates, hence the mapping; a point between cards gives null.
QAccessibleInterface* SearchCardListAccessible::childAt(int x, int y) const
{
    const QPoint point = List()->viewport()->mapFromGlobal(QPoint(x, y));
    for (QPushButton* const button : List()->SeeAllButtons())
        if (button->geometry().contains(point))
            return QAccessible::queryAccessibleInterface(button);
    const QModelIndex index = List()->indexAt(point);
    return index.isValid() ? CardInterface(index) : nullptr;
}

} // namespace Quorbel
