#pragma once

#include "core/files/WholeFile.h"

#include <QElapsedTimer>
#include <QObject>

namespace Quorbel::IO {

// Where the program's own files (settings, the signed-in user, stored lists)
// say that they could not be written, for the window to tell the user: such
// a write has no page of its own to say it. A run of failures is said at its
// first, and again at most every RepeatAfter while it lasts (a word shown
// under a dialog, or missed, is not the user's last); the next write that
// goes through ends the run.
class WriteFailures final : public QObject {
    Q_OBJECT
public:
    static WriteFailures& Instance();

    static constexpr qint64 RepeatAfterMs = 30'000;

    // Called with every outcome of such a write, on any thread.
    void Report(const WriteOutcome& outcome);

signals:
    void Failed(Quorbel::IO::WriteFailure failure, const QString& reason);

private:
    bool m_failing = false;
    QElapsedTimer m_saidAt;
};

} // namespace Quorbel::IO
