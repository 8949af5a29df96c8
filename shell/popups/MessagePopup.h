#pragma once

#include "shell/popups/MessageAction.h"
#include "shell/popups/PopupControlAppModel.h"

#include "platform/ui/DispatcherTimer.h"

#include <QList>
#include <QPointer>

#include <functional>

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace Quorbel {

// A short message in a dark box over the middle of the window. It closes by
// itself after a number of frame ticks (16 ms each) that grows with the
// length of its text: 17 per character, at most 150.
//
// Only the box takes the mouse: a click on it closes the message, a click
// beside it closes it too and goes on to the widget it was aimed at, so the
// user's work under a message never loses a click.
//
// Words that cannot be read in those 2.4 s (more than LongMessageLength
// characters), or that offer the user something to do, are a lasting
// message instead: the box lies at the foot of the window with its buttons
// and a Close, and stays until the user presses one of them. It takes no
// keys and no clicks beside it, so the page under it works on as before.
class MessagePopup final : public PopupControlAppModel {
    Q_OBJECT

public:
    static constexpr int TicksPerCharacter = 17;
    static constexpr int MaxTicks = 150;
    static constexpr std::chrono::milliseconds TickInterval{16};
    static constexpr qsizetype LongMessageLength = 60;

    using Action = MessageAction;

    // Made hidden, as a child of parent until it is shown. Asked for, with
    // actions or with a long text, the message is a lasting one.
    explicit MessagePopup(const QString& message, QWidget* parent = nullptr, QList<Action> actions = {},
                          bool lasting = false);

    // Whether text is too long to be read before a short message closes.
    static bool IsLong(const QString& text) { return text.size() > LongMessageLength; }
    bool IsLasting() const { return m_lasting; }
    // A lasting message's buttons, its actions' first and Close last.
    QList<QPushButton*> Buttons() const { return m_buttons; }

    // Lays the box on the root grid and starts counting.
    void ShowAndStartTimer();
    // A message not yet shown goes without ever showing.
    void Close(OnCloseEventArgs args = {}) override;
    // One frame: closes the box once the count reaches the limit (an empty
    // text closes at the first tick); a lasting message counts no ticks.
    void Tick();
    // A lasting message takes a back request (Escape) as its Close, and no
    // Enter of the page.
    void RootGridItemActived(QWidget* element) override;
    void RootGridItemDeactived(QWidget* element) override;

    int TickLimit() const { return m_tickLimit; }
    int TickCount() const { return m_tickCount; }
    QString Text() const;

    // The text size for a window of the given size: a thirtieth of its
    // smaller side, at most 14.
    static double MessageSizeFor(const QSize& window);

signals:
    // A message on screen starts to go: a button, a back request, its
    // count or the program closed it. Raised once, as its fade begins, so
    // that what the user has read counts as read even when the run ends
    // before the fade does (Closed, after the fade, never comes then). A
    // message that never showed, or one torn down with its window, is never
    // dismissed.
    void Dismissed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The mouse reaches the popup only where the box is.
    void FollowBox();
    // A lasting message lies above the bars of buttons at the window's foot
    // (FootBar), as they show, hide and change their size.
    void WatchFootBars();

    void AddButton(const QString& caption, const QString& icon, std::function<void()> act);

    QLabel* m_text;
    QHBoxLayout* m_buttonRow = nullptr;
    QList<QPushButton*> m_buttons;
    QList<QPointer<QWidget>> m_footBars;
    bool m_lasting;
    QMetaObject::Connection m_backToClose;
    Platform::DispatcherTimer m_timer;
    int m_tickLimit;
    int m_tickCount = 0;
    bool m_shown = false;
    bool m_dismissed = false;
};

} // namespace Quorbel
