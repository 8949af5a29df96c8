#pragma once

#include "home/tests/HomePageFixture.h"
#include "settingsarea/DebugSettingsPage.h"
#include "settingsarea/SettingsPage.h"

#include <QPushButton>

namespace Quorbel::Testing {

// The settings page as the user reaches it: the Settings button over the
// profile section of the real home page.
class SettingsAreaFixture : public HomePageFixture {
protected:
    void SetUp() override
    {
        HomePageFixture::SetUp();
        SettingsPage::RegisterPageType();
        DebugSettingsPage::RegisterPageType();
    }

    // From the home page shown now, or from a new launch.
    SettingsPage* OpenSettings()
    {
        auto* home = app ? qobject_cast<HomePage*>(Root()->Content()) : LaunchHome();
        if (!home)
            return nullptr;
        PumpUntil([home] { return home->IsActivated(); });
        home->TabButton(HomePageTab::Profile)->click();
        PumpShortly();
        QPushButton* settings = nullptr;
        for (QPushButton* const button : home->findChildren<QPushButton*>())
            if (button->text() == "Settings" && button->isVisible())
                settings = button;
        if (!settings)
            return nullptr;
        settings->click();
        PumpUntil([] { return qobject_cast<SettingsPage*>(Root()->Content()) != nullptr; });
        auto* const page = qobject_cast<SettingsPage*>(Root()->Content());
        PumpUntil([page] { return page && page->IsActivated(); });
        return page;
    }

    // The page made width wide through its window, which is let narrower
    // than the program's own minimum to show the narrow layout.
    static void Resize(SettingsPage& page, int width)
    {
        QWidget* const window = page.window();
        window->setMinimumSize(0, 0);
        const int chrome = window->width() - page.width();
        window->resize(width + chrome, 700);
        PumpUntil([&page, width] { return page.width() == width; });
        ASSERT_EQ(page.width(), width);
    }
};

} // namespace Quorbel::Testing
