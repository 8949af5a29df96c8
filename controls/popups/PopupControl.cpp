/*
 * Places a popup's content over the root, slides it in and out, and handles Enter. ShowOnRoot
 * stores the mode and alignment, and Relayout computes the content's geometry from them again
 * after each change of size or alignment. Close plays the way out and ends in FinishClose, which
 * lets OnClose listeners cancel before the popup is removed, reports Closed and is deleted.
 * Derived classes can change the steps through the virtual methods.
 */
#include "controls/popups/PopupControl.h"

#include "shell/window/AppModel.h"
#include "shell/window/RootGridPresenterExt.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLineEdit>
#include <QParallelAnimationGroup>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QTextEdit>

namespace Quorbel {

namespace {

// Stretch becomes centre here, because Relayout does the stretching itself.
Qt::Alignment ToQt(HorizontalAlignment horizontal, VerticalAlignment vertical)
{
    Qt::Alignment alignment;
    alignment |= horizontal == HorizontalAlignment::Left    ? Qt::AlignLeft
                 : horizontal == HorizontalAlignment::Right ? Qt::AlignRight
                                                            : Qt::AlignHCenter;
    alignment |= vertical == VerticalAlignment::Top      ? Qt::AlignTop
                 : vertical == VerticalAlignment::Bottom ? Qt::AlignBottom
                                                         : Qt::AlignVCenter;
    return alignment;
}

bool IsTextField(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget)
           || qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
}

} // namespace

PopupControl::PopupControl(QWidget* parent) : PopupControlAppModel(parent)
{
    // Popups belong to the model's window; without a model there is none.
    AppModel::CurrentModel();
}

void PopupControl::ShowOnRoot(bool isFullScreen, HorizontalAlignment horizontal, VerticalAlignment vertical,
                              bool openAnimation)
{
    // Stored before the base shows the popup, since a resize during showing already runs Relayout,
    // which reads them.
    IsFullScreen = isFullScreen;
    m_horizontal = horizontal;
    m_vertical = vertical;
    PopupControlAppModel::ShowOnRoot(ToQt(horizontal, vertical));
    Relayout();
    if (openAnimation)
        OpenAnimation();
}

void PopupControl::OpenAnimation()
{
    // Only a popup that sits against a side slides in, from that side.
    const QSize size = Content()->size();
    // Both axes can apply at once, which makes the slide diagonal. Stretch counts as right or
    // bottom: a centred popup 300 high at the bottom starts 300 lower, a stretched one also starts
    // a full width to the right.
    QPoint offset;
    if (m_horizontal != HorizontalAlignment::Center)
        offset.setX(m_horizontal == HorizontalAlignment::Left ? -size.width() : size.width());
    if (m_vertical != VerticalAlignment::Center)
        offset.setY(m_vertical == VerticalAlignment::Top ? -size.height() : size.height());
    if (offset.isNull())
        return;
    // Relayout has already put the content in its final place, so the current position is where
    // the slide ends.
    const QPoint place = Content()->pos();
    m_slideIn = new QPropertyAnimation(Content(), "pos", this);
    m_slideIn->setDuration(200);
    m_slideIn->setEasingCurve(QEasingCurve::OutCirc);
    m_slideIn->setStartValue(place + offset);
    m_slideIn->setEndValue(place);
    Content()->move(place + offset);
    m_slideIn->start(QAbstractAnimation::DeleteWhenStopped);
}

void PopupControl::Close(OnCloseEventArgs args)
{
    // When CloseAfterRunningDialog answers true, this call ends here. The callback it was given
    // calls the virtual Close again with the same args, so an override runs again too.
    if (m_closed || IsClosing() || CloseAfterRunningDialog([this, args] { Close(args); }))
        return;
    // On this path OnClose and Closed are emitted before Close returns, so whatever their
    // listeners read has to be set before the call.
    if (closeWithoutAnimation) {
        FinishClose(args);
        return;
    }
    // Otherwise two animations would move the content at once. The way out has no start value, so
    // it begins wherever the slide-in got to.
    if (m_slideIn)
        m_slideIn->stop();
    const QSize size = Content()->size();
    QPoint offset;
    // The way out uses one axis only, unlike the way in. A popup at the top or bottom leaves
    // through that edge unless it is aligned left; left-aligned ones go left and all others,
    // centred ones included, go right by their own width.
    const bool againstEdge = m_vertical == VerticalAlignment::Top || m_vertical == VerticalAlignment::Bottom;
    if (!againstEdge || m_horizontal == HorizontalAlignment::Left)
        offset.setX(m_horizontal == HorizontalAlignment::Left ? -size.width() : size.width());
    else
        offset.setY(m_vertical == VerticalAlignment::Top ? -size.height() : size.height());
    auto* slide = new QPropertyAnimation(Content(), "pos");
    slide->setDuration(200);
    slide->setEasingCurve(QEasingCurve::InOutCirc);
    slide->setEndValue(Content()->pos() + offset);
    auto* group = new QParallelAnimationGroup(this);
    group->addAnimation(slide);
    group->addAnimation(FadeOut());
    connect(group, &QAbstractAnimation::finished, this, [this, args] { FinishClose(args); });
    FollowClosing(group);
    LetPointerThrough(true);
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void PopupControl::FinishClose(OnCloseEventArgs args)
{
    // Cancel is read from this call's copy of args once the listeners have returned, so a listener
    // that decides later is too late.
    emit OnClose(args);
    // A cancelled close keeps the overlay (slid out and faded, when animated)
    // until somebody removes it or closes it again.
    if (args.Cancel) {
        LetPointerThrough(false);
        return;
    }
    // Set before the removal and the Closed signal, so a Close called from either returns at once.
    // The deletion is deferred because signal handlers of this object may still be running.
    m_closed = true;
    RemoveFromRoot();
    emit Closed(args.Ok);
    deleteLater();
}

void PopupControl::RemoveFromRoot()
{
    // The model may not exist when a popup closes, so it is asked for only once it is known to be
    // initialized.
    if (AppModel::IsInitialized() && AppModel::CurrentModel().RootGridPresenter())
        RootGridPresenterExt::DismissRootElemenet(this);
}

void PopupControl::SetPopupSize(QSize size)
{
    // An invalid size, such as a default QSize, goes back to the content's own size.
    m_declaredSize = size;
    Relayout();
}

QSize PopupControl::PopupSize() const
{
    return Content()->size();
}

void PopupControl::SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical)
{
    m_horizontal = horizontal;
    m_vertical = vertical;
    Relayout();
}

bool PopupControl::CoreWindow_KeyDown(QKeyEvent* key)
{
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter in one of the popup's text fields is left to that field. The false result lets the key
    // travel on.
    if (!enter || key->modifiers() != Qt::NoModifier || TextFieldHasFocus())
        return false;
    Close({false, true});
    return true;
}

bool PopupControl::TextFieldHasFocus() const
{
    const QWidget* focus = QApplication::focusWidget();
    // A focused field outside this popup does not hold Enter back.
    return focus && IsTextField(focus) && isAncestorOf(focus);
}

bool PopupControl::eventFilter(QObject* watched, QEvent* event)
{
    if (KeepEnterFromPageShortcuts(watched, event))
        return true;
    if (event->type() != QEvent::KeyPress || !IsKeyOfOwnWindow(watched))
        return false;
    return CoreWindow_KeyDown(static_cast<QKeyEvent*>(event));
}

void PopupControl::resizeEvent(QResizeEvent*)
{
    // Goes through the virtual method, so a derived popup can adjust itself before or after the
    // layout.
    PopupControl_VisibleBoundsChanged();
}

void PopupControl::PopupControl_VisibleBoundsChanged()
{
    Relayout();
}

void PopupControl::Relayout()
{
    // The popup's margins keep its content that far from the window's edges;
    // the tap area still covers the whole window.
    const QRect bounds = contentsRect();
    // A declared size wins over the size hint and over full screen, but Stretch replaces it on its
    // own axis. The bounds and the content's maximum come last and limit them all. A declared 480
    // by 720, centred in bounds of 1000 by 700, becomes 480 by 700 at left (1000 - 480) / 2 = 260
    // and top 0.
    QSize size = m_declaredSize.isValid() ? m_declaredSize : Content()->sizeHint().expandedTo(Content()->minimumSize());
    if (IsFullScreen && !m_declaredSize.isValid())
        size = bounds.size();
    if (m_horizontal == HorizontalAlignment::Stretch)
        size.setWidth(bounds.width());
    if (m_vertical == VerticalAlignment::Stretch)
        size.setHeight(bounds.height());
    size = size.boundedTo(bounds.size()).boundedTo(Content()->maximumSize());
    QRect area(bounds.topLeft(), size);
    switch (m_horizontal) {
    case HorizontalAlignment::Left: area.moveLeft(bounds.left()); break;
    case HorizontalAlignment::Right: area.moveRight(bounds.right()); break;
    // Stretch lands here too: with a maximum width of 600 in bounds of 1000, the content sits 200
    // from the left.
    default: area.moveLeft(bounds.left() + (bounds.width() - size.width()) / 2); break;
    }
    switch (m_vertical) {
    case VerticalAlignment::Top: area.moveTop(bounds.top()); break;
    case VerticalAlignment::Bottom: area.moveBottom(bounds.bottom()); break;
    default: area.moveTop(bounds.top() + (bounds.height() - size.height()) / 2); break;
    }
    // During the slide-in only the size and the target change. Setting the position here would
    // make the content jump, and the next animation step would overwrite it.
    if (m_slideIn && m_slideIn->state() == QAbstractAnimation::Running) {
        Content()->resize(area.size());
        m_slideIn->setEndValue(area.topLeft());
        return;
    }
    Content()->setGeometry(area);
}

} // namespace Quorbel
