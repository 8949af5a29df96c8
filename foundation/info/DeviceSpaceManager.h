#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>


namespace Quorbel {

// Warns the user when the volume of the local folder runs low: below 50 MB
// free, a message box with "OK". The check runs at every page activation and
// every three minutes; while a check or its warning is under way further checks
// return at once, so at most one warning is shown at a time. UI thread only.
class DeviceSpaceManager : public QObject {
    Q_OBJECT

public:
    static constexpr double ThresholdMB = 50.0;
    static constexpr std::chrono::minutes CheckInterval{3};

    // The one manager; its first use starts the three-minute timer.
    static DeviceSpaceManager& Instance();

    // Starts one check and returns at its first wait.
    void CheckingForEnoughFreeSpace();
    // The check itself, for callers that wait for it; it ends when the free
    // space is known and the warning, when there is one, is open.
    QCoro::Task<void> CheckAsync();
    // Whether the local folder's volume has at least 50 MB free.
    QCoro::Task<bool> IsEnoughFreeSpace();
    static bool IsEnoughFreeSpace(quint64 freeBytes);

    bool IsErrorMessageShowing() const { return m_isErrorMessageShowing; }
    // The warning on screen, if any.
    QMessageBox* Warning() const { return m_warning; }
    const QTimer& Timer() const { return m_timer; }

    // Replaces the measurement of the free space (tests); nothing restores it.
    void SetFreeSpaceSource(std::function<QCoro::Task<quint64>()> source) { m_freeSpace = std::move(source); }

private:
    DeviceSpaceManager();
    void ShowWarning();

    bool m_isErrorMessageShowing = false;
    QTimer m_timer;
    QPointer<QMessageBox> m_warning;
    std::function<QCoro::Task<quint64>()> m_freeSpace;
    std::optional<QCoro::Task<void>> m_running;
};

} // namespace Quorbel
