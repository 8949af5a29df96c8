/*
 * Decides when the user may be asked for a review, builds the popup that asks, and stores the
 * answer. Two settings carry the state between runs: a flag that says whether asking is still
 * allowed, and the time of the last showing. Callers ask CanShowRateUsDialog first, since Show
 * does not repeat that check. The buttons write the flag and close the popup; the rate button also
 * starts Rate. The clock and the opening of the page go through replaceable functions.
 */
#include "controls/popups/RateUsPopup.h"
#include "platform/desktop/ExternalOpener.h"

#include "core/async/FireAndForget.h"
#include "shell/window/AppModel.h"
#include "shell/widgets/VectorResource.h"
#include "foundation/info/QuorbelConst.h"
#include "foundation/settings/LocalStorageManager.h"
#include "foundation/settings/SettingsContainer.h"
#include "texts/AppResources.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace Quorbel {

namespace {

constexpr int PictureSide = 200;

RateUsPopup::Clock& ClockHook()
{
    static RateUsPopup::Clock clock;
    return clock;
}

RateUsPopup::Launcher& LauncherHook()
{
    static RateUsPopup::Launcher launcher;
    return launcher;
}

QDateTime Now() { return ClockHook() ? ClockHook()() : QDateTime::currentDateTime(); }

SettingsContainer Container() { return SettingsContainer(RateUsPopup::ContainerName); }

// The C locale and the format must match those in StoredTime. Milliseconds are dropped, so the
// time is kept to the whole second.
void StoreTime(const QDateTime& time)
{
    Container().SetValue(RateUsPopup::RateTimeKey, SettingValue(QLocale::c().toString(time, RateUsPopup::TimeFormat)));
}

// The stored showing time; none when missing, of another type or unreadable.
std::optional<QDateTime> StoredTime()
{
    const std::optional<SettingValue> stored = Container().Find(RateUsPopup::RateTimeKey);
    const QString* text = stored ? std::get_if<QString>(&*stored) : nullptr;
    if (!text)
        return std::nullopt;
    const QDateTime time = QLocale::c().toDateTime(*text, RateUsPopup::TimeFormat);
    return time.isValid() ? std::optional<QDateTime>(time) : std::nullopt;
}

} // namespace

void RateUsPopup::SetClock(Clock clock) { ClockHook() = std::move(clock); }

void RateUsPopup::SetLauncher(Launcher launcher) { LauncherHook() = std::move(launcher); }

bool RateUsPopup::CanShowRateUsDialog()
{
    // No settings file means a first run: both values are written, so the wait starts now and
    // nothing is shown yet.
    if (!QFile::exists(Container().FilePath())) {
        SetRateUsSettings(true);
        UpdateRateUsTime();
        return false;
    }
    if (!CanRateLater())
        return false;
    return GetSecondsFromLastAppear() >= static_cast<double>(QuorbelConst::RateUsDelay);
}

// A missing flag, or one of another type, counts as "may ask" and is written back as true, so only
// a stored false stops the asking.
bool RateUsPopup::CanRateLater()
{
    const std::optional<SettingValue> stored = Container().Find(RateLaterKey);
    if (const bool* later = stored ? std::get_if<bool>(&*stored) : nullptr)
        return *later;
    SetRateUsSettings(true);
    return true;
}

// A missing or unreadable time starts the wait again and gives 0. Fractions are kept, so 90500 ms
// give 90.5, and the result is negative when the clock now stands before the stored time.
double RateUsPopup::GetSecondsFromLastAppear()
{
    const std::optional<QDateTime> last = StoredTime();
    if (!last) {
        UpdateRateUsTime();
        return 0;
    }
    return static_cast<double>(last->msecsTo(Now())) / 1000.0;
}

void RateUsPopup::UpdateRateUsTime() { StoreTime(Now()); }

void RateUsPopup::SetRateUsSettings(bool rateLater) { Container().SetValue(RateLaterKey, SettingValue(rateLater)); }

RateUsPopup* RateUsPopup::Show()
{
    auto* const popup = new RateUsPopup();
    // Stored at the showing, not at the answer, so a popup closed without a button still starts
    // the wait again.
    UpdateRateUsTime();
    popup->ShowOnRoot(false, HorizontalAlignment::Center, VerticalAlignment::Center, false);
    return popup;
}

QCoro::Task<bool> RateUsPopup::Rate()
{
    QString address;
    LocalStorageManager::TryGetValue(ReviewAddressKey, address);
    const QUrl review(address.trimmed());
    // Only a valid https address that names a host goes on to the launcher; anything else ends
    // here with false.
    if (!review.isValid() || review.scheme() != QLatin1String("https") || review.host().isEmpty())
        co_return false;
    co_return LauncherHook() ? LauncherHook()(review) : Platform::ExternalOpener::Open(review);
}

RateUsPopup::RateUsPopup()
    : m_ok(new QPushButton(AppResources::rate_now(), Content())),
      m_later(new QPushButton(AppResources::gen_later(), Content())),
      m_cancel(new QPushButton(AppResources::no_thanks(), Content()))
{
    setObjectName(QStringLiteral("Frame"));
    // Inside the popup's panel: what lies outside it is the dimmed window,
    // where a tap closes.
    auto* const rows = new QVBoxLayout(Content());
    rows->setContentsMargins(32, 32, 32, 24);
    rows->setSpacing(16);
    // The stars fill the panel's upper half, which was an empty band over the title.
    auto* const picture = new VectorResource(Content());
    picture->setObjectName(QStringLiteral("RatePicture"));
    picture->setFixedSize(PictureSide, PictureSide);
    picture->SetResourceName(QStringLiteral("PRateStars"));
    auto* const title = new QLabel(AppResources::rate_enjoying(), Content());
    title->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: bold;"));
    auto* const text = new QLabel(AppResources::rate_review_helps(), Content());
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    rows->addStretch(1);
    rows->addWidget(picture, 0, Qt::AlignHCenter);
    rows->addSpacing(8);
    rows->addWidget(title, 0, Qt::AlignHCenter);
    rows->addWidget(text);
    rows->addStretch(1);
    auto* const buttons = new QHBoxLayout();
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    buttons->addWidget(m_later);
    buttons->addWidget(m_ok);
    rows->addLayout(buttons);
    // On a phone no size is set, which leaves the popup to size itself.
    if (!AppModel::CurrentModel().IsPhone())
        SetPopupSize(QSize(600, 600));
    connect(m_later, &QPushButton::clicked, this, [this] {
        SetRateUsSettings(true);
        Close();
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        SetRateUsSettings(false);
        Close();
    });
    // The flag is cleared before the page opens and the result of Rate is not looked at, so the
    // user is not asked again even when no page could be opened.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        SetRateUsSettings(false);
        FireAndForget(Rate());
        Close();
    });
}

} // namespace Quorbel
