#pragma once

#include <QAccessibleWidget>
#include <QList>
#include <QPersistentModelIndex>

#include <utility>

namespace Quorbel {

class SearchCardList;

// The search cards as a screen reader meets them: a list of one item per
// card, named from the model, followed by the "See All" buttons of the cards
// in sight. Qt describes an item view by its cells alone, so the buttons
// laid over the painted cards were out of reach.
class SearchCardListAccessible final : public QAccessibleWidget {
public:
    // Once, for every card list of the program.
    static void Install();

    explicit SearchCardListAccessible(SearchCardList* list);
    ~SearchCardListAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    SearchCardList* List() const;
    int CardCount() const;
    QAccessibleInterface* CardInterface(const QModelIndex& index) const;
    // Lets go of the items of cards the model no longer holds.
    void ForgetGone() const;

    // The item of each card asked for so far: Qt's cache owns it, by its id.
    mutable QList<std::pair<QPersistentModelIndex, QAccessible::Id>> cards;
};

} // namespace Quorbel
