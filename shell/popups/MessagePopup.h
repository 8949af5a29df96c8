#pragma once

#include "shell/popups/PopupControlAppModel.h"

#include "platform/ui/DispatcherTimer.h"

class QLabel;

namespace Quorbel {

// A short message in a dark box over the middle of the window. It closes by
// itself after a number of frame ticks (16 ms each) that grows with the
// length of its text: 17 per character, at most 150.
class MessagePopup final : public PopupControlAppModel {
    Q_OBJECT

public:
    static constexpr int TicksPerCharacter = 17;
    static constexpr int MaxTicks = 150;
    static constexpr std::chrono::milliseconds TickInterval{16};

    explicit MessagePopup(const QString& message);

    // Lays the box on the root grid and starts counting.
    void ShowAndStartTimer();
    // One frame: closes the box once the count reaches the limit (an empty
    // text closes at the first tick).
    void Tick();

    int TickLimit() const { return m_tickLimit; }
    int TickCount() const { return m_tickCount; }
    QString Text() const;

    // The text size for a window of the given size: a thirtieth of its
    // smaller side, at most 14.
    static double MessageSizeFor(const QSize& window);

private:
    QLabel* m_text;
    Platform::DispatcherTimer m_timer;
    int m_tickLimit;
    int m_tickCount = 0;
};

} // namespace Quorbel
