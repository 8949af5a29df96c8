#pragma once

#include "controls/popups/PopupControl.h"

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <functional>

class QPushButton;

namespace Quorbel {

// Asks the user to review the program: rate now, later (asked again two
// days after this showing) or never. Its state is the settings container
// "RateUsQB": "RateLater" and "RateTime", the time it was last shown, kept
// as invariant "MM/dd/yyyy HH:mm:ss" so that a change of language or region
// reads it back the same; a text that does not read counts as missing.
class RateUsPopup final : public PopupControl {
    Q_OBJECT

public:
    static inline const QString ContainerName = QStringLiteral("RateUsQB");
    static inline const QString RateLaterKey = QStringLiteral("RateLater");
    static inline const QString RateTimeKey = QStringLiteral("RateTime");
    static inline const QString TimeFormat = QStringLiteral("MM/dd/yyyy HH:mm:ss");
    // The setting naming the store's review page; empty on Linux, where no
    // store reviews the program.
    static inline const QString ReviewAddressKey = QStringLiteral("RateUsReviewAddress");

    using Clock = std::function<QDateTime()>;
    using Launcher = std::function<bool(const QUrl& address)>;
    // Tests set the time and the browser; empty ones restore the system's.
    static void SetClock(Clock clock);
    static void SetLauncher(Launcher launcher);

    // False at the first call, which starts the clock; then true once the
    // user may still be asked and two days have passed since the last showing.
    static bool CanShowRateUsDialog();
    static bool CanRateLater();
    static double GetSecondsFromLastAppear();
    static void UpdateRateUsTime();
    static void SetRateUsSettings(bool rateLater);
    // Shown on the root grid, centred; the two days start again.
    static RateUsPopup* Show();
    // Opens the review page; false without an https address to open.
    static QCoro::Task<bool> Rate();

    QPushButton* OkButton() const { return m_ok; }
    QPushButton* LaterButton() const { return m_later; }
    QPushButton* CancelButton() const { return m_cancel; }

private:
    RateUsPopup();

    QPushButton* m_ok;
    QPushButton* m_later;
    QPushButton* m_cancel;
};

} // namespace Quorbel
