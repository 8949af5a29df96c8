// The window's own back button over the real home page: hidden on the home
// page, shown on whatever a user opens above it by a button, and leaving that
// again with a click, as Escape does.
#include "controls/popups/DrawOpenPopup.h"
#include "platform/ui/SystemNavigationManager.h"
#include "platform/ui/WindowBackBar.h"
#include "home/page/HomeChooserPanel.h"
#include "home/tests/HomePageFixture.h"
#include "shell/popups/ExitAppPopup.h"
#include "shell/popups/MessagePopup.h"
#include "shell/popups/ShowMessage.h"
#include "settingsarea/SettingsPage.h"
#include "texts/AppResources.h"
#include "shell/window/SuspensionManager.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace Quorbel {
namespace {

class WindowBackButtonTest : public Testing::HomePageFixture {
protected:
    void SetUp() override
    {
        HomePageFixture::SetUp();
        SettingsPage::RegisterPageType();
    }

    QWidget* Bar() const { return app->Window()->BackBar; }
    QToolButton* Button() const { return app->Window()->BackBar->BackButton; }
    static QWidget* TopLayer() { return AppModel::CurrentModel().RootGridPresenter()->TopElement(); }

    // The frame makes its pages anew on the way back.
    static HomePage* Home() { return qobject_cast<HomePage*>(Root()->Content()); }
    // The home page active again, alone on the root grid.
    static bool BackHome()
    {
        return Testing::PumpUntil([] { return Home() && Home()->IsActivated() && TopLayer() == Root(); });
    }

    // Where a widget lies in the window.
    QRect Placed(const QWidget* widget) const
    {
        return widget ? QRect(widget->mapTo(app->Window(), QPoint(0, 0)), widget->size()) : QRect();
    }
    // Whether the widget comes to lie there once its page's transition ends.
    bool ComesToLie(const QWidget* widget, const QRect& where) const
    {
        return Testing::PumpUntil([&] { return Placed(widget) == where; }, std::chrono::milliseconds(2000));
    }

    static QPushButton* VisibleButton(QWidget* parent, const QString& text)
    {
        for (QPushButton* button : parent->findChildren<QPushButton*>()) {
            if (button->isVisible() && button->text() == text)
                return button;
        }
        return nullptr;
    }
};

TEST_F(WindowBackButtonTest, EveryPageAndPopupAboveHomeIsLeftByTheWindowsBackButton)
{
    HomePage* const home = LaunchHome();
    ASSERT_TRUE(home);
    app->Window()->show();
    ASSERT_TRUE(Testing::PumpUntil([this] { return Bar()->isHidden(); }));
    EXPECT_EQ(Platform::SystemNavigationManager::GetForCurrentView().AppViewBackButtonVisibility(),
              Platform::Visibility::Collapsed);
    EXPECT_TRUE(ComesToLie(home, app->Window()->rect()));

    struct Road {
        const char* name;
        // Opens the page or popup by its button; answers whether it is on top.
        std::function<bool()> open;
        // What was opened, where it is no page or popup of its own.
        std::function<QWidget*()> shown = nullptr;
    } const roads[] = {
        {"the settings page from the profile tab's Settings button",
         [] {
             HomePage* const home = Home();
             home->TabButton(HomePageTab::Profile)->click();
             QPushButton* const settings = VisibleButton(
                 home, AppResources::GetString(QStringLiteral("pref_settings")).value_or(QStringLiteral("Settings")));
             if (!settings)
                 return false;
             QTest::mouseClick(settings, Qt::LeftButton);
             return Testing::PumpUntil([] {
                 auto* const page = qobject_cast<SettingsPage*>(Root()->Content());
                 return page && page->IsActivated();
             });
         }},
        {"the drawing choices from the create panel's Draw",
         [] {
             HomePage* const home = Home();
             home->MainPlusBorder->click();
             QTest::mouseClick(home->ChooserPanel()->btnDraw, Qt::LeftButton);
             return Testing::PumpUntil([] {
                 auto* const popup = qobject_cast<DrawOpenPopup*>(TopLayer());
                 return popup && popup->isVisible();
             });
         }},
        {"the notifications panel from the bell",
         [this] {
             SignIn();
             Section(Home(), HomePageTab::Explore)->handlers.NotificationButtonClicked();
             return Testing::PumpUntil([] { return Home()->IsNotificationsPanelOpen(); });
         },
         [] { return Home()->findChild<QWidget*>(QStringLiteral("NotificationsGrid")); }},
        {"the exit question from Escape on the home page",
         [] {
             QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : Root(), Qt::Key_Escape);
             return Testing::PumpUntil([] {
                 auto* const popup = qobject_cast<ExitAppPopup*>(TopLayer());
                 return popup && popup->isVisible();
             });
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        ASSERT_TRUE(road.open());
        const QPointer<QWidget> opened = road.shown ? road.shown()
                                         : TopLayer() == Root() ? static_cast<QWidget*>(Root()->Content())
                                                                : TopLayer();
        ASSERT_TRUE(Testing::PumpUntil([this] { return Bar()->isVisible(); }));
        // At the window's top left, above what it goes back from: nothing of
        // the page or popup lies under it, and that reaches down to the
        // window's foot. A popup over the home page leaves the home page
        // where it was.
        EXPECT_EQ(Bar()->mapTo(app->Window(), QPoint(0, 0)), QPoint(0, 0));
        EXPECT_LT(Button()->mapTo(app->Window(), QPoint(0, 0)).x(), 16);
        EXPECT_TRUE(ComesToLie(opened, app->Window()->rect().adjusted(0, Bar()->height(), 0, 0)));
        if (Home() && Home()->isVisible()) {
            EXPECT_EQ(Placed(Home()), app->Window()->rect());
        }

        QTest::mouseClick(Button(), Qt::LeftButton);
        ASSERT_TRUE(BackHome());
        EXPECT_TRUE(Testing::PumpUntil([opened] { return !opened || !opened->isVisible(); }));
        EXPECT_TRUE(Testing::PumpUntil([this] { return Bar()->isHidden(); }));
        EXPECT_FALSE(qobject_cast<ExitAppPopup*>(TopLayer())) << "one back request, not two";
        EXPECT_TRUE(ComesToLie(Home(), app->Window()->rect()));
    }
}

// Alt+Left and the mouse's back button go back the same way; a request the
// page does not take leaves the button's press unhandled.
TEST_F(WindowBackButtonTest, AltLeftAndTheMouseBackButtonLeaveTheSettingsPage)
{
    HomePage* const home = LaunchHome();
    ASSERT_TRUE(home);
    app->Window()->show();
    const std::function<void(QWidget*)> presses[] = {
        [](QWidget* target) { QTest::keyClick(target, Qt::Key_Left, Qt::AltModifier); },
        [](QWidget* target) {
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)),
                              Qt::BackButton, Qt::BackButton, Qt::NoModifier);
            QApplication::sendEvent(target, &press);
        },
    };
    for (const auto& press : presses) {
        ASSERT_TRUE(Root()->Navigate(QString::fromLatin1(SettingsPage::PageType)));
        auto* const page = qobject_cast<SettingsPage*>(Root()->Content());
        ASSERT_TRUE(page);
        ASSERT_TRUE(Testing::PumpUntil([page] { return page->IsActivated(); }));
        ASSERT_TRUE(Testing::PumpUntil([this] { return Bar()->isVisible(); }));
        press(page);
        ASSERT_TRUE(BackHome());
        EXPECT_TRUE(Testing::PumpUntil([this] { return Bar()->isHidden(); }));
    }
}

// A session the system ended comes back at the next start on the page shown
// then, below the back strip as when that page was opened.
TEST_F(WindowBackButtonTest, ARestoredPageLiesBelowTheBackStrip)
{
    const auto settings = [] { return qobject_cast<SettingsPage*>(Root()->Content()); };
    const auto belowTheStrip = [&] {
        return settings() && settings()->isVisible() && Bar()->isVisible()
               && Placed(settings()).top() >= Bar()->height();
    };
    ASSERT_TRUE(LaunchHome());
    app->Window()->show();
    Root()->Navigate(QStringLiteral("SettingsPage"));
    ASSERT_TRUE(Testing::PumpUntil(belowTheStrip));

    app->SaveSession(false);
    app.reset();
    Launch({ActivationKind::Launch, {}});
    app->Window()->show();
    EXPECT_TRUE(Testing::PumpUntil(belowTheStrip));
    EXPECT_EQ(Root()->BackStackDepth(), 1);
    // Ended by the user, and nothing left in memory: the next test starts on
    // the home page.
    app->SaveSession(true);
    SuspensionManager::SessionState().clear();
}

// The home page restored after the system ended the run shows the section
// it showed then.
TEST_F(WindowBackButtonTest, ARestoredHomePageShowsTheSectionItShowed)
{
    HomePage* home = LaunchHome();
    ASSERT_TRUE(home);
    home->TabButton(HomePageTab::Contest)->click();
    ASSERT_TRUE(Testing::PumpUntil([&] { return home->SelectedTab() == HomePageTab::Contest; }));

    app->SaveSession(false);
    // What a new run starts on otherwise, which this process still holds.
    home->TabButton(HomePageTab::Explore)->click();
    ASSERT_TRUE(Testing::PumpUntil([&] { return home->SelectedTab() == HomePageTab::Explore; }));
    app.reset();
    Launch({ActivationKind::Launch, {}});
    EXPECT_TRUE(Testing::PumpUntil([] { return Home() && Home()->SelectedTab() == HomePageTab::Contest; }));
    ASSERT_TRUE(Home());
    EXPECT_TRUE(Home()->TabButton(HomePageTab::Contest)->isChecked());
    // Ended by the user, and nothing left in memory: the next test starts on
    // the home page.
    app->SaveSession(true);
    SuspensionManager::SessionState().clear();
}

// A message over the home page leaves the page in use under it: no back strip
// comes over its top (Explore's search box lies there), and the page is
// active again once the message has gone.
TEST_F(WindowBackButtonTest, AMessageOverTheHomePageBringsNoBackStrip)
{
    HomePage* const home = LaunchHome();
    ASSERT_TRUE(home);
    app->Window()->show();
    ASSERT_TRUE(Testing::PumpUntil([this] { return Bar()->isHidden(); }));
    ShowMessage::ShowErrorMessage(QStringLiteral("The service could not be reached."));
    ASSERT_TRUE(Testing::PumpUntil([] { return qobject_cast<MessagePopup*>(TopLayer()) != nullptr; }));
    Testing::PumpShortly();
    EXPECT_TRUE(Bar()->isHidden());
    EXPECT_EQ(Platform::SystemNavigationManager::GetForCurrentView().AppViewBackButtonVisibility(),
              Platform::Visibility::Collapsed);
    qobject_cast<MessagePopup*>(TopLayer())->Close();
    EXPECT_TRUE(BackHome());
    EXPECT_TRUE(Bar()->isHidden());

    // A page the program opens from home while a message shows (a photo
    // handed over from outside, say) still brings the strip.
    ShowMessage::ShowErrorMessage(QStringLiteral("The service could not be reached."));
    ASSERT_TRUE(Testing::PumpUntil([] { return qobject_cast<MessagePopup*>(TopLayer()) != nullptr; }));
    Root()->Navigate(QString::fromLatin1(SettingsPage::PageType));
    ASSERT_TRUE(Testing::PumpUntil([] { return qobject_cast<SettingsPage*>(Root()->Content()) != nullptr; }));
    EXPECT_TRUE(Testing::PumpUntil([this] { return Bar()->isVisible(); }));
}

} // namespace
} // namespace Quorbel
