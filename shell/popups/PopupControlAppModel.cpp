#include "shell/popups/PopupControlAppModel.h"

#include "platform/ui/CoveredAccessibility.h"
#include "platform/ui/ScreenNames.h"
#include "shell/window/AppModel.h"
#include "shell/window/IShellReporting.h"
#include "shell/window/RootGridPresenter.h"
#include "shell/widgets/PageActions.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QCoro/QCoroTimer>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace Quorbel {

namespace {

// Tells the popup each time its panel moves or changes size.
class PanelWatch final : public QObject {
public:
    PanelWatch(QWidget* panel, std::function<void()> moved) : QObject(panel), m_moved(std::move(moved))
    {
        panel->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            m_moved();
        return false;
    }

private:
    std::function<void()> m_moved;
};

} // namespace

PopupControlAppModel::PopupControlAppModel(QWidget* parent) : QWidget(parent), m_content(new QWidget(this))
{
    // What lies under is out of sight once the panel has slid into place
    // over all of it.
    new PanelWatch(m_content, [this] { FollowCover(); });
    setAttribute(Qt::WA_NoSystemBackground);
    // The application's style sheet draws the panel by this name.
    m_content->setObjectName(QStringLiteral("PopupContent"));
    m_content->setAttribute(Qt::WA_StyledBackground);
    m_content->setAutoFillBackground(true);
}

PopupControlAppModel::~PopupControlAppModel()
{
    // The panel outlives this part of the popup by a little: it tells no more.
    for (QObject* const child : m_content->children())
        if (auto* const watch = dynamic_cast<PanelWatch*>(child))
            m_content->removeEventFilter(watch);
    disconnect(m_backConnection);
    if (m_listening)
        qApp->removeEventFilter(this);
}

void PopupControlAppModel::ShowOnRoot(Qt::Alignment alignment)
{
    m_alignment = alignment;
    m_stretch = {};
    AppModel& model = AppModel::CurrentModel();
    // The crash reports list popups among the pages the user went through.
    const QString typeName = QString::fromLatin1(metaObject()->className());
    model.Reporting()->AddToPageStack(typeName);
    // A screen reader names the popup by what a user calls it, unless it
    // names itself; the walks that drive the program through the
    // accessibility tree learn which popup is open by its type's name, its
    // accessible description, never its name.
    const QString type = Platform::ScreenNames::TypeOf(*this);
    setAccessibleDescription(type);
    if (accessibleName().isEmpty())
        setAccessibleName(Platform::ScreenNames::Of(type));
    // Its answers (OK, Cancel, Discard...) show their icons.
    PageActions::DressAnswers(*this);
    // A popup shown again starts from where a close animation left it.
    if (m_closing)
        m_closing->stop();
    if (m_slidingOut)
        m_slidingOut->stop();
    if (m_opening)
        m_opening->stop();
    // A popup shown again after a cancelled close is opaque again.
    setGraphicsEffect(nullptr);
    m_open = true;
    // A message stays readable over a popup that opens while it shows.
    model.RootGridPresenter()->Present(this, isMessage);
    PlaceContent();
    // Shown again while it was going, it takes input and is offered again.
    LetPointerThrough(false);
}

void PopupControlAppModel::FollowCover()
{
    if (!AppModel::IsInitialized())
        return;
    RootGridPresenter* const presenter = AppModel::CurrentModel().RootGridPresenter();
    if (!presenter || !presenter->IsRootElement(this))
        return;
    // Its tap area takes the pointer over the whole window, so the keyboard
    // is kept from what lies under it too, dimmed in sight or not; a popup
    // that lets the pointer through is going, and the page is in reach again
    // as it fades. Its panel draws its own ground: only a panel at rest over
    // the whole popup hides what lies under it from a screen reader too.
    const bool covers = coversWhatLiesUnder && m_open && !testAttribute(Qt::WA_TransparentForMouseEvents);
    const bool hides = m_content->geometry().contains(rect());
    presenter->SetCoversLowerLayers(this, covers, !hides);
}

namespace {
constexpr int SlideMs = 200;
// Where the closing fade starts: a step too small to see below opaque
// (FadeEffect).
constexpr double FadeStart = 0.99;

Qt::Alignment ToQt(HorizontalAlignment horizontal, VerticalAlignment vertical)
{
    Qt::Alignment alignment;
    switch (horizontal) {
    case HorizontalAlignment::Left: alignment |= Qt::AlignLeft; break;
    case HorizontalAlignment::Right: alignment |= Qt::AlignRight; break;
    case HorizontalAlignment::Center:
    case HorizontalAlignment::Stretch: alignment |= Qt::AlignHCenter; break;
    }
    switch (vertical) {
    case VerticalAlignment::Top: alignment |= Qt::AlignTop; break;
    case VerticalAlignment::Bottom: alignment |= Qt::AlignBottom; break;
    case VerticalAlignment::Center:
    case VerticalAlignment::Stretch: alignment |= Qt::AlignVCenter; break;
    }
    return alignment;
}

Qt::Orientations Stretched(HorizontalAlignment horizontal, VerticalAlignment vertical)
{
    Qt::Orientations stretch;
    if (horizontal == HorizontalAlignment::Stretch)
        stretch |= Qt::Horizontal;
    if (vertical == VerticalAlignment::Stretch)
        stretch |= Qt::Vertical;
    return stretch;
}
} // namespace

QCoro::Task<void> PopupControlAppModel::ShowOnRoot(HorizontalAlignment horizontal)
{
    ShowOnRoot(ToQt(horizontal, VerticalAlignment::Stretch));
    m_stretch = Stretched(horizontal, VerticalAlignment::Stretch);
    PlaceContent();
    co_await OpenAnimation();
}

QCoro::Task<void> PopupControlAppModel::ShowOnRoot(HorizontalAlignment horizontal, VerticalAlignment vertical)
{
    ShowOnRoot(ToQt(horizontal, vertical));
    m_stretch = Stretched(horizontal, vertical);
    StartOpening(QPoint(0, 500));
    co_await QCoro::sleepFor(std::chrono::milliseconds(SlideMs));
}

QCoro::Task<void> PopupControlAppModel::OpenAnimation()
{
    StartOpening(QPoint(SideOffset(), 0));
    co_await QCoro::sleepFor(std::chrono::milliseconds(SlideMs));
}

void PopupControlAppModel::StartOpening(QPoint offset)
{
    if (m_opening)
        m_opening->stop();
    PlaceContent();
    // The content starts off by the offset and moves back to its place; a
    // resize on the way moves the place (PlaceContent).
    const QPoint place = m_content->pos();
    m_opening = new QPropertyAnimation(m_content, "pos", this);
    m_opening->setDuration(SlideMs);
    m_opening->setEasingCurve(QEasingCurve::InOutCirc);
    m_opening->setStartValue(place + offset);
    m_opening->setEndValue(place);
    m_content->move(place + offset);
    m_opening->start(QAbstractAnimation::DeleteWhenStopped);
}

QPropertyAnimation* PopupControlAppModel::SlideOut()
{
    // A slide out starts from the content's place, not from where an
    // unfinished opening left it.
    if (m_opening) {
        m_opening->stop();
        PlaceContent();
    }
    auto* slide = new QPropertyAnimation(m_content, "pos");
    slide->setDuration(SlideMs);
    slide->setEasingCurve(QEasingCurve::InOutCirc);
    slide->setEndValue(m_content->pos() + QPoint(SideOffset(), 0));
    return slide;
}

void PopupControlAppModel::CloseAnimation()
{
    if (m_slidingOut)
        m_slidingOut->stop();
    m_slidingOut = SlideOut();
    m_slidingOut->setParent(this);
    m_slidingOut->start(QAbstractAnimation::DeleteWhenStopped);
}

void PopupControlAppModel::Close(OnCloseEventArgs args)
{
    if (!m_open || IsClosing() || CloseAfterRunningDialog([this, args] { Close(args); }))
        return;
    // The content slides out to its side while the whole popup fades; only
    // then do the handlers hear of the close.
    if (m_slidingOut)
        m_slidingOut->stop();
    auto* slide = SlideOut();
    auto* fade = FadeOut();
    delete m_closing;
    auto* const closing = new QParallelAnimationGroup(this);
    closing->addAnimation(slide);
    closing->addAnimation(fade);
    connect(closing, &QAbstractAnimation::finished, this, [this, args] { FinishClose(args); });
    m_closing = closing;
    LetPointerThrough(true);
    closing->start();
}

QPropertyAnimation* PopupControlAppModel::FadeOut()
{
    auto* fade = new QPropertyAnimation(FadeEffect(), "opacity");
    fade->setDuration(300);
    fade->setEasingCurve(QEasingCurve::InOutCirc);
    fade->setEndValue(0.0);
    return fade;
}

QGraphicsOpacityEffect* PopupControlAppModel::FadeEffect()
{
    if (!m_opacity) {
        m_opacity = new QGraphicsOpacityEffect(this);
        // Fully opaque, the effect would draw the popup straight onto the
        // window while it holds a painter there, and a child with an effect
        // of its own (a failure bar, a picture fading in) could not open
        // its painter on the same window: Qt warns and leaves it undrawn.
        // Short of opaque, the effect draws the popup through a picture of
        // its own, inside which the child's effect draws as it should.
        m_opacity->setOpacity(FadeStart);
        setGraphicsEffect(m_opacity); // the popup owns it from here
    }
    return m_opacity;
}

void PopupControlAppModel::FinishClose(OnCloseEventArgs args)
{
    emit OnClose(args);
    // A cancelled close leaves the popup moved aside and transparent, still
    // taking taps, so the next tap outside closes it again.
    if (args.Cancel) {
        LetPointerThrough(false);
        return;
    }
    m_open = false;
    if (AppModel::IsInitialized() && AppModel::CurrentModel().RootGridPresenter())
        AppModel::CurrentModel().RootGridPresenter()->Dismiss(this);
    emit Closed(args.Ok);
    deleteLater();
}

void PopupControlAppModel::RootGridItemActived(QWidget*)
{
    if (m_listening)
        return;
    m_backConnection = connect(&AppModel::CurrentModel(), &AppModel::BackKeyPressd, this,
                               &PopupControlAppModel::CurrentModel_BackKeyPressd);
    qApp->installEventFilter(this);
    m_listening = true;
}

void PopupControlAppModel::RootGridItemDeactived(QWidget*)
{
    if (!m_listening)
        return;
    disconnect(m_backConnection);
    qApp->removeEventFilter(this);
    m_listening = false;
}

void PopupControlAppModel::CurrentModel_BackKeyPressd(QObject*, BackKeyPressedEventArgs& e)
{
    // A back pressed as the popup fades is for what it uncovers. That
    // layer hears back requests only once it is on top, after the fade: the
    // popup goes at once and the request is sent again to the layer it left.
    if (IsClosing()) {
        if (e.Handled)
            return;
        e.Handled = true;
        m_closing->setCurrentTime(m_closing->totalDuration());
        const RootGridPresenter* const presenter = AppModel::CurrentModel().RootGridPresenter();
        if (presenter && presenter->IsRootElement(this))
            return; // the close was cancelled: the popup stays
        QTimer::singleShot(0, &AppModel::CurrentModel(), [] {
            BackKeyPressedEventArgs again;
            AppModel::CurrentModel().SendGoBackKey(nullptr, again);
        });
        return;
    }
    e.Handled = true;
    Close();
}

namespace {

// The modal dialog, if any, that runs with a widget of the popup among its
// ancestors (a dialog is a window of its own, which QWidget::isAncestorOf does
// not cross).
QWidget* RunningDialogOf(const QWidget* popup)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || !window->isModal())
            continue;
        for (const QWidget* owner = window->parentWidget(); owner; owner = owner->parentWidget()) {
            if (owner == popup)
                return window;
        }
    }
    return nullptr;
}

} // namespace

bool PopupControlAppModel::CloseAfterRunningDialog(std::function<void()> close)
{
    QWidget* const dialog = RunningDialogOf(this);
    if (!dialog)
        return false;
    if (!m_closeAfterDialog) {
        m_closeAfterDialog = true;
        // A dialog ends its event loop before it is destroyed, so the close
        // and the deletion that follows it run in the loop that opened it.
        connect(dialog, &QObject::destroyed, this, [this, close = std::move(close)] {
            m_closeAfterDialog = false;
            close();
        });
    }
    return true;
}

bool PopupControlAppModel::IsKeyOfOwnWindow(const QObject* watched) const
{
    const auto* target = qobject_cast<const QWidget*>(watched);
    return target && target->window() == window();
}

bool PopupControlAppModel::KeepEnterFromPageShortcuts(QObject* watched, QEvent* event) const
{
    if (event->type() != QEvent::ShortcutOverride || !IsKeyOfOwnWindow(watched))
        return false;
    auto* const key = static_cast<QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->modifiers() != Qt::NoModifier)
        return false;
    // An accepted override sends the key on as a key press, not to a
    // shortcut.
    key->accept();
    return true;
}

bool PopupControlAppModel::eventFilter(QObject* watched, QEvent* event)
{
    if (KeepEnterFromPageShortcuts(watched, event))
        return true;
    // Enter confirms the popup on top; Escape comes as a back request.
    if (event->type() == QEvent::KeyPress && IsKeyOfOwnWindow(watched)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            Close({false, true});
            return true;
        }
    }
    return false;
}

void PopupControlAppModel::mousePressEvent(QMouseEvent* event)
{
    // Presses inside the content that no child took arrive here too.
    event->accept();
    if (!m_content->geometry().contains(event->position().toPoint()))
        Close();
}

void PopupControlAppModel::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void PopupControlAppModel::LetPointerThrough(bool through)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, through);
    // A popup that lets the pointer through is going: to a screen reader it
    // has gone at once, as it has for the pointer, and nothing in it is
    // offered while it fades over the page it leaves.
    if (through)
        Platform::CoveredAccessibility::Cover(*this, *this);
    else
        Platform::CoveredAccessibility::Uncover(*this, *this);
    FollowCover();
}

void PopupControlAppModel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, TapAreaAlpha()));
}

void PopupControlAppModel::resizeEvent(QResizeEvent*)
{
    PlaceContent();
}

void PopupControlAppModel::KeepFootClear(int height)
{
    if (height == m_footClear)
        return;
    m_footClear = height;
    PlaceContent();
}

void PopupControlAppModel::PlaceContent()
{
    // A strip kept clear at the foot gives way where the content would not
    // fit above it.
    const int clear = std::clamp(m_footClear, 0, std::max(0, height() - m_content->minimumHeight()));
    const QRect bounds = rect().adjusted(0, 0, 0, -clear);
    QSize size = m_content->sizeHint().expandedTo(m_content->minimumSize()).boundedTo(bounds.size());
    if (m_stretch & Qt::Horizontal)
        size.setWidth(bounds.width());
    if (m_stretch & Qt::Vertical)
        size.setHeight(bounds.height());
    QRect area(QPoint(0, 0), size);
    if (m_alignment & Qt::AlignLeft)
        area.moveLeft(bounds.left());
    else if (m_alignment & Qt::AlignRight)
        area.moveRight(bounds.right());
    else
        area.moveLeft(bounds.center().x() - size.width() / 2);
    if (m_alignment & Qt::AlignTop)
        area.moveTop(bounds.top());
    else if (m_alignment & Qt::AlignBottom)
        area.moveBottom(bounds.bottom());
    else
        area.moveTop(bounds.center().y() - size.height() / 2);
    if (m_opening && m_opening->state() == QAbstractAnimation::Running) {
        // Mid-slide the content keeps moving, towards its new place.
        m_content->resize(area.size());
        m_opening->setEndValue(area.topLeft());
        return;
    }
    m_content->setGeometry(area);
}

} // namespace Quorbel
