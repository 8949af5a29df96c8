#include "controls/cards/CardViewAccessible.h"

#include "api/lists/ItemAccessibleName.h"
#include "api/records/community/ContestData.h"
#include "api/records/community/Photo.h"
#include "api/users/SimpleUser.h"
#include "controls/cards/CardView.h"
#include "platform/ui/ApplicationAccessibility.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPointer>

namespace Quorbel {

namespace {

// The stack that shows a widget as one of its cards' content, if any.
CardView* StackOf(const QWidget& content)
{
    const QGraphicsProxyWidget* const proxy = content.graphicsProxyWidget();
    if (!proxy || !proxy->scene())
        return nullptr;
    for (QGraphicsView* const view : proxy->scene()->views())
        if (auto* const stack = qobject_cast<CardView*>(view); stack && stack->LayerOf(&content) >= 0)
            return stack;
    return nullptr;
}

// One card: its content widget, with the stack as its parent.
class CardAccessible final : public QAccessibleWidget {
public:
    CardAccessible(QWidget* content, CardView* stack) : QAccessibleWidget(content, QAccessible::ListItem), stack(stack)
    {
    }

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(stack.data()); }
    QWindow* window() const override { return stack ? stack->window()->windowHandle() : nullptr; }

    QString text(QAccessible::Text kind) const override
    {
        const std::shared_ptr<Photo> photo = stack ? stack->LayerPhoto(Layer()) : nullptr;
        if (!photo)
            return {};
        if (kind == QAccessible::Name)
            return ItemAccessibleName(*photo, stack->currentIndex + Layer());
        if (kind == QAccessible::Description)
            return photo->user() ? photo->user()->usernameShowXAml() : QString();
        return {};
    }

    QRect rect() const override
    {
        QGraphicsRectItem* const card = stack ? stack->Layer(Layer()) : nullptr;
        if (!card)
            return {};
        const QRect inView = stack->mapFromScene(card->sceneBoundingRect()).boundingRect();
        return QRect(stack->viewport()->mapToGlobal(inView.topLeft()), inView.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = true;
        if (!stack || Layer() != 0 || !InSight()) {
            // Behind the top card, or outside the window.
            state.invisible = state.offscreen = true;
            return state;
        }
        // Not while the focus is on one of its buttons.
        state.focused = stack->hasFocus() && !stack->scene()->focusItem();
        return state;
    }

    QStringList actionNames() const override
    {
        if (!stack || Layer() != 0)
            return {};
        return {pressAction(), nextPageAction()};
    }
    void doAction(const QString& name) override
    {
        if (!stack || Layer() != 0)
            return;
        if (name == pressAction())
            stack->OpenTopCard();
        else if (name == nextPageAction())
            stack->NextWithAnimation();
    }
    QStringList keyBindingsForAction(const QString& name) const override
    {
        if (name == pressAction())
            return {QStringLiteral("Return")};
        if (name == nextPageAction())
            return {QStringLiteral("Right")};
        return {};
    }

private:
    int Layer() const { return stack ? stack->LayerOf(widget()) : -1; }

    bool InSight() const
    {
        QGraphicsRectItem* const card = stack->Layer(0);
        if (!stack->isVisible() || !card)
            return false;
        const QRect inView = stack->mapFromScene(card->sceneBoundingRect()).boundingRect();
        return stack->viewport()->visibleRegion().intersects(inView);
    }

    QPointer<CardView> stack;
};

// Asked for each class of an object from the most derived up: a card's
// content is whatever its stack's template makes, so any class is asked.
QAccessibleInterface* CardViewFactory(const QString& className, QObject* object)
{
    if (className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    if (auto* const stack = qobject_cast<CardView*>(object))
        return new CardViewAccessible(stack);
    auto* const widget = qobject_cast<QWidget*>(object);
    if (!widget || !widget->isWindow())
        return nullptr;
    CardView* const stack = StackOf(*widget);
    return stack ? new CardAccessible(widget, stack) : nullptr;
}

} // namespace

void CardViewAccessible::Install()
{
    static const bool installed = [] {
        // The cards' contents are windows to Qt, which the program's
        // accessible leaves out.
        Platform::ApplicationAccessibility::Install();
        QAccessible::installFactory(CardViewFactory);
        return true;
    }();
    (void)installed;
}

void CardViewAccessible::Adopt(QWidget& content)
{
    QAccessibleInterface* const known = QAccessible::queryAccessibleInterface(&content);
    if (known && !dynamic_cast<CardAccessible*>(known)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
        QAccessible::queryAccessibleInterface(&content);
    }
}

CardViewAccessible::CardViewAccessible(CardView* view) : QAccessibleWidget(view, QAccessible::List) {}

QString CardViewAccessible::text(QAccessible::Text kind) const
{
    // A stack of a contest's photos is named by the contest, unless its
    // owner named it.
    QString text = QAccessibleWidget::text(kind);
    if (kind == QAccessible::Name && text.isEmpty() && View()->Source())
        text = View()->Source()->DisplayName();
    return text;
}

QAccessible::State CardViewAccessible::state() const
{
    // The view holds the keyboard for the cards' buttons too: a reader
    // finds the focus on the button itself.
    QAccessible::State state = QAccessibleWidget::state();
    if (View()->scene()->focusItem())
        state.focused = false;
    return state;
}

CardView* CardViewAccessible::View() const { return static_cast<CardView*>(widget()); }

int CardViewAccessible::childCount() const
{
    // A stack without a template has cards with nothing on them.
    return View()->LayerContent(0) ? View()->LayerCount() : 0;
}

QAccessibleInterface* CardViewAccessible::child(int index) const
{
    return QAccessible::queryAccessibleInterface(View()->LayerContent(index));
}

int CardViewAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* const content = child ? qobject_cast<const QWidget*>(child->object()) : nullptr;
    return View()->LayerOf(content);
}

QAccessibleInterface* CardViewAccessible::childAt(int x, int y) const
{
    // Only the top card is under the pointer.
    QAccessibleInterface* const top = child(0);
    return top && top->rect().contains(x, y) ? top : nullptr;
}

} // namespace Quorbel
