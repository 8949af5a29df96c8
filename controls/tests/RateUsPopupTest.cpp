/*
 * Checks when the rating popup may appear, what its three buttons do, how its panel is laid out
 * and which addresses it opens. The first check stores a start time and answers no; later checks
 * measure from that stored time. The fixture puts its own clock in the popup and deletes the
 * settings file before each test, so days pass by calling Wait. The tests that can open an address
 * first install a launcher that records it.
 */
#include "controls/popups/RateUsPopup.h"

#include "core/tests/async/AsyncTestSupport.h"
#include "shell/widgets/VectorResource.h"
#include "foundation/info/QuorbelConst.h"
#include "foundation/settings/LocalStorageManager.h"
#include "foundation/settings/SettingsContainer.h"
#include "shell/tests/window/ShellTestApp.h"

#include <QFile>
#include <QImage>
#include <QLocale>
#include <QPointer>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Testing::LaunchedApp;
using Testing::PumpShellUntil;

// The popup's rule on a fake clock; each case starts without the container.
class RateUsPopupTest : public testing::Test {
protected:
    void SetUp() override
    {
        QFile::remove(SettingsContainer(RateUsPopup::ContainerName).FilePath());
        RateUsPopup::SetClock([this] { return now; });
    }
    void TearDown() override
    {
        // Clock and launcher are set through static functions and would outlive the test. The
        // clock holds a pointer to this fixture and a launcher a reference to a list in the test
        // body, so both have to be replaced here. The default locale is just as global.
        RateUsPopup::SetClock({});
        RateUsPopup::SetLauncher({});
        QLocale::setDefault(QLocale::c());
    }

    // The clock lambda reads now at the time of the call, so a popup check made after this sees
    // the new time at once.
    void Wait(qint64 seconds) { now = now.addSecs(seconds); }
    static SettingsContainer Container() { return SettingsContainer(RateUsPopup::ContainerName); }

    // A day above 12 cannot be taken for a month, so the stored text shows plainly that the month
    // comes first.
    QDateTime now{QDate(2026, 12, 24), QTime(21, 30, 5)};
};

TEST_F(RateUsPopupTest, TheFirstCheckStartsTheClockAndTwoDaysAreDue)
{
    EXPECT_FALSE(RateUsPopup::CanShowRateUsDialog());
    EXPECT_TRUE(QFile::exists(Container().FilePath()));
    EXPECT_EQ(Container().GetValue<QString>(RateUsPopup::RateTimeKey), "12/24/2026 21:30:05");
    // The limit is inclusive: one second short of the delay is refused, and the delay to the
    // second is accepted.
    Wait(QuorbelConst::RateUsDelay - 1);
    EXPECT_FALSE(RateUsPopup::CanShowRateUsDialog());
    Wait(1);
    EXPECT_TRUE(RateUsPopup::CanShowRateUsDialog());
}

TEST_F(RateUsPopupTest, TheTimeReadsBackUnderAnotherLocaleAndUnreadableTextCountsAsMissing)
{
    EXPECT_FALSE(RateUsPopup::CanShowRateUsDialog());
    // The start time was stored before this switch and is read after it, so the check passes only
    // if its text does not depend on the default locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Wait(QuorbelConst::RateUsDelay);
    EXPECT_TRUE(RateUsPopup::CanShowRateUsDialog());
    EXPECT_EQ(RateUsPopup::GetSecondsFromLastAppear(), QuorbelConst::RateUsDelay);

    struct Case {
        const char* name;
        SettingValue stored;
    } const cases[] = {{"German date", SettingValue(QStringLiteral("24.12.2026 21:30:05"))},
                       {"not a date", SettingValue(QStringLiteral("soon"))},
                       {"a number", SettingValue(qint32(5))}};
    // A full delay has already passed by now. Zero seconds and a refusal therefore show that an
    // unreadable value restarts the count and is not taken for a very old time.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Container().SetValue(RateUsPopup::RateTimeKey, c.stored);
        // Missing: the clock starts again now.
        EXPECT_EQ(RateUsPopup::GetSecondsFromLastAppear(), 0);
        EXPECT_FALSE(RateUsPopup::CanShowRateUsDialog());
    }
}

TEST_F(RateUsPopupTest, LaterAsksAgainTwoDaysAfterTheShowingCancelAndOkNever)
{
    const LaunchedApp launched;
    QList<QUrl> opened;
    RateUsPopup::SetLauncher([&opened](const QUrl& address) {
        opened.append(address);
        return true;
    });
    LocalStorageManager::SetValue(RateUsPopup::ReviewAddressKey, SettingValue(QStringLiteral("https://store.example/review")));
    struct Case {
        const char* name;
        std::function<QPushButton*(RateUsPopup&)> button;
        bool askedAgain;
        int opens;
    } const cases[] = {
        {"later", [](RateUsPopup& p) { return p.LaterButton(); }, true, 0},
        {"cancel", [](RateUsPopup& p) { return p.CancelButton(); }, false, 0},
        {"ok", [](RateUsPopup& p) { return p.OkButton(); }, false, 1},
    };
    // With the showing as time 0, the answer comes at 3600 seconds and the next check at exactly
    // the delay. Had the days been counted from the answer, "later" would still be an hour short
    // there.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cancel and OK end the asking for good, and that lives in the container too, so each case
        // needs a fresh file.
        QFile::remove(Container().FilePath());
        opened.clear();
        EXPECT_FALSE(RateUsPopup::CanShowRateUsDialog());
        Wait(QuorbelConst::RateUsDelay);
        ASSERT_TRUE(RateUsPopup::CanShowRateUsDialog());
        // Held weakly because closing may destroy the popup. The wait below accepts either end,
        // gone or hidden.
        const QPointer<RateUsPopup> popup = RateUsPopup::Show();
        Testing::PumpShell();
        // The answer comes an hour after the showing, which restarted the days.
        Wait(3600);
        c.button(*popup)->click();
        PumpShellUntil([&] { return !popup || !popup->isVisible(); });
        Wait(QuorbelConst::RateUsDelay - 3600);
        EXPECT_EQ(RateUsPopup::CanShowRateUsDialog(), c.askedAgain);
        // A second look much later tells a lasting refusal from a longer pause, and shows that a
        // check which answers yes does not restart the days.
        Wait(10 * QuorbelConst::RateUsDelay);
        EXPECT_EQ(RateUsPopup::CanShowRateUsDialog(), c.askedAgain);
        EXPECT_EQ(opened.size(), c.opens);
    }
}

TEST_F(RateUsPopupTest, EverythingLiesOnThePanelAndAPressOnItsTextKeepsItOpen)
{
    const LaunchedApp launched;
    const QPointer<RateUsPopup> popup = RateUsPopup::Show();
    ASSERT_TRUE(popup);
    Testing::PumpShell();
    const QRect panel = popup->Content()->rect();
    // Being a descendant of the panel is not enough, since a child can be placed outside its
    // parent. The button's rectangle is therefore also mapped into panel coordinates and compared.
    for (QPushButton* const button : {popup->OkButton(), popup->LaterButton(), popup->CancelButton()}) {
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_TRUE(popup->Content()->isAncestorOf(button));
        EXPECT_TRUE(panel.contains(QRect(button->mapTo(popup->Content(), QPoint(0, 0)), button->size())));
    }
    QLabel* title = nullptr;
    for (QLabel* const label : popup->findChildren<QLabel*>())
        if (label->text() == "Enjoying Quorbel?")
            title = label;
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(popup->Content()->isAncestorOf(title));
    QTest::mousePress(title, Qt::LeftButton);
    // The longer pump gives a popup that wrongly took the press as one outside it the time to
    // close.
    Testing::PumpShell(400);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->IsOpen());
    popup->RemoveFromRoot();
    delete popup.data();
}

TEST_F(RateUsPopupTest, ItsPictureStandsOverTheTitleInThePanel)
{
    // The picture comes from the package folder.
    struct Assets {
        Assets() { qputenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS); }
        ~Assets() { qunsetenv("QUORBEL_ASSETS"); }
    } const assets;
    // Declared after assets, so the variable is set before the application starts and is removed
    // only after it has gone, as locals are destroyed in reverse order.
    const LaunchedApp launched;
    const QPointer<RateUsPopup> popup = RateUsPopup::Show();
    ASSERT_TRUE(popup);
    Testing::PumpShell();
    auto* const picture = popup->findChild<VectorResource*>(QStringLiteral("RatePicture"));
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->isVisible());
    EXPECT_TRUE(picture->HasContent());
    const QRect place(picture->mapTo(popup->Content(), QPoint(0, 0)), picture->size());
    EXPECT_TRUE(popup->Content()->rect().contains(place));
    // A quarter of the panel's height is the least allowed, so a picture squeezed to a strip
    // fails.
    EXPECT_GE(place.height(), popup->Content()->height() / 4);
    QLabel* title = nullptr;
    for (QLabel* const label : popup->findChildren<QLabel*>())
        if (label->text() == "Enjoying Quorbel?")
            title = label;
    ASSERT_NE(title, nullptr);
    // QRect::bottom is the last row inside the rectangle. A picture at y 20 with height 60 ends at
    // 79, so a title starting at 80 passes.
    EXPECT_LT(place.bottom(), title->mapTo(popup->Content(), QPoint(0, 0)).y());
    // Drawn: a good part of its box is painted, not the panel showing through.
    const QImage shot = popup->Content()->grab(place).toImage().scaled(place.size());
    // The corner pixel is taken as the panel's colour, which relies on the picture leaving that
    // corner free. In a box of 100 × 80, more than 1000 pixels must differ from it.
    const QColor panel = shot.pixelColor(0, 0);
    int painted = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            painted += shot.pixelColor(x, y) != panel;
    EXPECT_GT(painted, shot.width() * shot.height() / 8);
    popup->RemoveFromRoot();
    delete popup.data();
}

TEST_F(RateUsPopupTest, RateOpensOnlyAnHttpsReviewAddress)
{
    QList<QUrl> opened;
    RateUsPopup::SetLauncher([&opened](const QUrl& address) {
        opened.append(address);
        return true;
    });
    struct Case {
        // No value means the key is absent from storage, which is a different case from a stored
        // empty string.
        std::optional<QString> address;
        bool opens;
    } const cases[] = {{std::nullopt, false},
                       {QString(), false},
                       {"http://store.example/review", false},
                       {"javascript:alert(1)", false},
                       {"https://store.example/review", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.value_or("none").toStdString());
        opened.clear();
        if (c.address)
            LocalStorageManager::SetValue(RateUsPopup::ReviewAddressKey, SettingValue(*c.address));
        else
            LocalStorageManager::RemoveValue(RateUsPopup::ReviewAddressKey);
        // Rate finishes asynchronously. Settle runs it to its result first, so the list of opened
        // addresses is complete when it is counted.
        EXPECT_EQ(Testing::Settle(RateUsPopup::Rate()).Value(), c.opens);
        EXPECT_EQ(opened.size(), c.opens ? 1 : 0);
    }
}

} // namespace
} // namespace Quorbel
