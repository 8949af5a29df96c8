#pragma once

#include "shell/popups/PopupControlAppModel.h"

#include "platform/ui/DispatcherTimer.h"

class QLabel;

namespace Quorbel {

// A short message in a dark box over the middle of the window. It closes by
// itself after a number of frame ticks (16 ms each) that grows with the
// length of its text: 17 per character, at most 150.
//
// Only the box takes the mouse: a click on it closes the message, a click
// beside it closes it too and goes on to the widget it was aimed at, so the
// user's work under a message never loses a click.
class MessagePopup final : public PopupControlAppModel {
    Q_OBJECT

public:
    static constexpr int TicksPerCharacter = 17;
    static constexpr int MaxTicks = 150;
    static constexpr std::chrono::milliseconds TickInterval{16};

    // Made hidden, as a child of parent until it is shown.
    explicit MessagePopup(const QString& message, QWidget* parent = nullptr);

    // Lays the box on the root grid and starts counting.
    void ShowAndStartTimer();
    // A message not yet shown goes without ever showing.
    void Close(OnCloseEventArgs args = {}) override;
    // One frame: closes the box once the count reaches the limit (an empty
    // text closes at the first tick).
    void Tick();

    int TickLimit() const { return m_tickLimit; }
    int TickCount() const { return m_tickCount; }
    QString Text() const;

    // The text size for a window of the given size: a thirtieth of its
    // smaller side, at most 14.
    static double MessageSizeFor(const QSize& window);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The mouse reaches the popup only where the box is.
    void FollowBox();

    QLabel* m_text;
    Platform::DispatcherTimer m_timer;
    int m_tickLimit;
    int m_tickCount = 0;
    bool m_shown = false;
};

} // namespace Quorbel
