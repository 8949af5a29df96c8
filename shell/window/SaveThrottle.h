#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

namespace Quorbel {

// Gathers many small changes into few saves: Due comes once the changes have
// been quiet for `quiet`, and no later than `longest` after the first change
// since the last Due, so that a user who never stops (typing, drawing stroke
// after stroke) still has the work kept every `longest`. Used on the UI
// thread.
class SaveThrottle final : public QObject {
    Q_OBJECT

public:
    SaveThrottle(std::chrono::milliseconds quiet, std::chrono::milliseconds longest, QObject* parent = nullptr);

    // A change was made: a save is due soon.
    void Touch();
    // Forgets the pending changes (they were saved another way).
    void Cancel();
    bool IsPending() const { return m_quiet.isActive(); }

signals:
    void Due();

private:
    void Fire();

    QTimer m_quiet;
    QTimer m_longest;
};

} // namespace Quorbel
