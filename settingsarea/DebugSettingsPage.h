#pragma once

#include "shell/pages/CorePage.h"

class QLabel;

namespace Quorbel {

class SettingsItemControl;

// The developer settings view: one switch that makes the start-up ask for
// sign-up. Shown, it shows the stored state and stores nothing; only the
// user's toggle stores. No entry of the settings list opens it; it is
// registered by name for developers.
class DebugSettingsPage final : public CorePage {
    Q_OBJECT

public:
    static constexpr const char* PageType = "DebugSettingsPage";

    explicit DebugSettingsPage(QWidget* parent = nullptr);

    static void RegisterPageType();

    SettingsItemControl* RequiredSignInBtn() const { return m_requiredSignIn; }

private:
    void DebugSettingsPage_Loaded();

    bool m_showing = false;
    QLabel* PageHeaderTBlcok;
    SettingsItemControl* m_requiredSignIn;
};

} // namespace Quorbel
