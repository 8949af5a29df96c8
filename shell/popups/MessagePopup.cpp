#include "shell/popups/MessagePopup.h"

#include "shell/window/AppModel.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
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

MessagePopup::MessagePopup(const QString& message, QWidget* parent)
    : PopupControlAppModel(parent),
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
    Content()->setAutoFillBackground(false);
    Content()->installEventFilter(this);
    hide();

    m_timer.SetInterval(TickInterval);
    connect(&m_timer, &Platform::DispatcherTimer::Tick, this, &MessagePopup::Tick);
}

QString MessagePopup::Text() const
{
    return m_text->text();
}

void MessagePopup::ShowAndStartTimer()
{
    m_shown = true;
    ShowOnRoot();
    FollowBox();
    m_timer.Start();
}

void MessagePopup::Close(OnCloseEventArgs args)
{
    if (!m_shown) {
        deleteLater();
        return;
    }
    PopupControlAppModel::Close(args);
}

void MessagePopup::FollowBox()
{
    setMask(QRegion(Content()->geometry()));
}

void MessagePopup::mousePressEvent(QMouseEvent* event)
{
    // Only presses on the box come here (the mask): the user has read it.
    event->accept();
    Close();
}

bool MessagePopup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Content()) {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            FollowBox();
        return false;
    }
    // A press beside the box ends the message and still reaches its widget.
    if (event->type() == QEvent::MouseButtonPress && IsKeyOfOwnWindow(watched) && IsOpen()
        && !isAncestorOf(static_cast<QWidget*>(watched)))
        Close();
    return PopupControlAppModel::eventFilter(watched, event);
}

void MessagePopup::Tick()
{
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
