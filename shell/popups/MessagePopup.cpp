#include "shell/popups/MessagePopup.h"

#include "shell/popups/FootBar.h"
#include "shell/widgets/ThemeIcon.h"
#include "shell/window/AppModel.h"

#include "texts/AppResources.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegion>
#include <QVBoxLayout>

#include <algorithm>

namespace Quorbel {

namespace {

double CurrentMessageSize()
{
    const QWidget* window = AppModel::IsInitialized() ? AppModel::CurrentModel().Window() : nullptr;
    return MessagePopup::MessageSizeFor(window ? window->size() : QSize(1280, 800));
}

} // namespace

MessagePopup::MessagePopup(const QString& message, QWidget* parent, QList<Action> actions, bool lasting)
    : PopupControlAppModel(parent),
      m_lasting(lasting || !actions.isEmpty() || IsLong(message)),
      m_tickLimit(std::min(TicksPerCharacter * static_cast<int>(std::min<qsizetype>(message.size(), MaxTicks)), MaxTicks))
{
    isMessage = true;
    // It asks nothing and goes by itself: the page stays in sight and in
    // reach of the keyboard around and under its translucent box.
    coversWhatLiesUnder = false;
    auto* outer = new QVBoxLayout(Content());
    outer->setContentsMargins(24, 24, 24, 24);
    auto* border = new QFrame(Content());
    border->setObjectName(QStringLiteral("messageBorder"));
    // Thicker on the right and bottom: a drawn shadow under the box.
    border->setStyleSheet(QStringLiteral("#messageBorder { border-radius: 10px; border-style: solid;"
                                         " border-color: rgba(77, 77, 77, 150); border-width: 0.5px 2.5px 3px 0.5px;"
                                         " background-color: rgba(0, 0, 0, 150); }"));
    outer->addWidget(border);
    auto* grid = new QVBoxLayout(border);
    grid->setContentsMargins(3 + 8, 3 + 4, 3 + 8, 3 + 4);
    m_text = new QLabel(message, border);
    // Often the service's own words: shown as they are, never as markup.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    QFont font = m_text->font();
    font.setPointSizeF(CurrentMessageSize());
    m_text->setFont(font);
    border->setMinimumWidth(250);
    border->setMaximumWidth(500);
    grid->addWidget(m_text);
    if (m_lasting) {
        // Long words are read at the reader's pace: from the line's start,
        // on lines of a readable length.
        m_text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        border->setMinimumWidth(std::min(420, border->maximumWidth()));
        m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_buttonRow = new QHBoxLayout;
        m_buttonRow->addStretch();
        grid->addLayout(m_buttonRow);
        for (Action& action : actions)
            AddButton(action.Caption, action.Icon, std::move(action.Act));
        AddButton(AppResources::gen_close(), QStringLiteral("window-close"), {});
    }
    Content()->setAutoFillBackground(false);
    Content()->installEventFilter(this);
    hide();

    m_timer.SetInterval(TickInterval);
    connect(&m_timer, &Platform::DispatcherTimer::Tick, this, &MessagePopup::Tick);
}

void MessagePopup::AddButton(const QString& caption, const QString& icon, std::function<void()> act)
{
    auto* const button = new QPushButton(caption, Content());
    ThemeIcon::Dress(*button, icon);
    m_buttonRow->addWidget(button);
    m_buttons.append(button);
    connect(button, &QPushButton::clicked, this, [this, act = std::move(act)] {
        if (IsClosing() || !IsOpen())
            return;
        Close();
        // The action may open a page or another message: the box is on its
        // way out first.
        if (act)
            act();
    });
}

void MessagePopup::RootGridItemActived(QWidget* element)
{
    if (!m_lasting) {
        PopupControlAppModel::RootGridItemActived(element);
        return;
    }
    // A back request (Escape, Alt+Left, the arrow) is the user's own act and
    // dismisses it, as its Close does; nothing else of the page ends it.
    if (!m_backToClose)
        m_backToClose = connect(&AppModel::CurrentModel(), &AppModel::BackKeyPressd, this,
                                [this](QObject*, BackKeyPressedEventArgs& e) {
                                    // One still waiting its turn, off the
                                    // screen, leaves the request to the page.
                                    if (!m_shown || !isVisible() || e.Handled)
                                        return;
                                    e.Handled = true;
                                    Close();
                                });
}

void MessagePopup::RootGridItemDeactived(QWidget* element)
{
    if (m_backToClose) {
        disconnect(m_backToClose);
        m_backToClose = {};
    }
    PopupControlAppModel::RootGridItemDeactived(element);
}

QString MessagePopup::Text() const
{
    return m_text->text();
}

void MessagePopup::ShowAndStartTimer()
{
    m_shown = true;
    // A lasting message keeps clear of the middle, where the work is.
    ShowOnRoot(m_lasting ? Qt::AlignBottom | Qt::AlignHCenter : Qt::AlignCenter);
    if (m_lasting)
        WatchFootBars();
    FollowBox();
    if (!m_lasting)
        m_timer.Start();
}

void MessagePopup::Close(OnCloseEventArgs args)
{
    if (!m_shown) {
        deleteLater();
        return;
    }
    PopupControlAppModel::Close(args);
    // A close kept for a running dialog's end has not begun yet.
    if (IsClosing() && !m_dismissed) {
        m_dismissed = true;
        emit Dismissed();
    }
}

void MessagePopup::FollowBox()
{
    setMask(QRegion(Content()->geometry()));
}

void MessagePopup::WatchFootBars()
{
    for (QWidget* const bar : FootBar::Marked(*this)) {
        if (m_footBars.contains(bar))
            continue;
        m_footBars.append(bar);
        bar->installEventFilter(this);
    }
    KeepFootClear(FootBar::Height(*this));
}

void MessagePopup::mousePressEvent(QMouseEvent* event)
{
    // Only presses on the box come here (the mask): the user has read a
    // short message; a lasting one waits for its buttons.
    event->accept();
    if (!m_lasting)
        Close();
}

bool MessagePopup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Content()) {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            FollowBox();
        return false;
    }
    if (m_footBars.contains(watched)) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
            KeepFootClear(FootBar::Height(*this));
            break;
        default:
            break;
        }
        return false;
    }
    // A press beside the box ends the message and still reaches its widget.
    if (!m_lasting && event->type() == QEvent::MouseButtonPress && IsKeyOfOwnWindow(watched) && IsOpen()
        && !isAncestorOf(static_cast<QWidget*>(watched)))
        Close();
    return PopupControlAppModel::eventFilter(watched, event);
}

void MessagePopup::Tick()
{
    if (m_lasting)
        return;
    ++m_tickCount;
    if (m_tickCount < m_tickLimit)
        return;
    m_timer.Stop();
    Close();
}

double MessagePopup::MessageSizeFor(const QSize& window)
{
    return std::min(std::min(window.width(), window.height()) / 30.0, 14.0);
}

} // namespace Quorbel
