#pragma once

#include <QAccessibleWidget>

namespace Quorbel {

class CardView;

// A card stack as a screen reader meets it: a list of its cards, the top
// card first, each a list item named by its photo (as the other lists of
// photos name theirs) and described by its author. A card's content is a
// widget embedded in the view's scene, a window to Qt: without this it was a
// nameless window beside the program's, outside its page, and every card
// reported showing, those behind the top one and those below the window's
// edge as well. Only the top card, where it lies within the window, shows;
// it offers the tap (open the photo) and the swipe (the next photo) as
// actions, and its author link is among its children.
class CardViewAccessible final : public QAccessibleWidget {
public:
    // Once, for every card stack of the program.
    static void Install();
    // A card's content once it lies in its stack: what was asked of it
    // before (while its template built it) described it as a plain widget.
    static void Adopt(QWidget& content);

    explicit CardViewAccessible(CardView* view);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;

private:
    CardView* View() const;
};

} // namespace Quorbel
