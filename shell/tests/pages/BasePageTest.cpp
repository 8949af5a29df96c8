/*
 * Checks what a page draws around its content: title, header, go-to-top button, loading and
 * network error controls, and the model behind them. ScrollingPage records the button state the
 * page asks for, and ListModel supplies plain flags the page reads, so the expectations look at
 * both ends of the page. The tests that inspect a page start a LaunchedApp before building it.
 */
#include "shell/tests/window/ShellTestApp.h"

#include "shell/window/StyleSheetFontScaler.h"

#include "shell/widgets/ElidedLabel.h"
#include "shell/widgets/LoadingControl.h"
#include "shell/pages/BasePage.h"
#include "shell/pages/IDataModel.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace Quorbel {
namespace {

using Testing::LaunchedApp;
using Testing::PumpShell;

class ScrollingPage final : public BasePage {
public:
    std::optional<bool> ButtonShown;

protected:
    void SetGoToTopButtonState(bool visible) override { ButtonShown = visible; }
};

class ListModel final : public IDataModel {
public:
    bool Loading = false;
    bool Offline = false;
    bool LoadingVisibility() const override { return Loading; }
    bool NetworkErrorVisibility() const override { return Offline; }
    void Reload() override {}
    void Change() { emit StatesChanged(); }
};

TEST(BasePageTest, GoToTopButtonShowsOnlyWhileScrollingUpAwayFromTheTop)
{
    const LaunchedApp launched;
    ScrollingPage page;
    struct Step {
        double offset;
        // Empty means the page must not touch the button in this step, which differs from being
        // told to hide it.
        std::optional<bool> shown;
    } const steps[] = {{0, false}, {300, false}, {200, true}, {200, std::nullopt}, {0, false}, {0, false}};
    // The steps share one page because the direction comes from the previous offset. Going from
    // 300 to 200 is upwards and shows the button, 200 again is no movement and makes no call, and
    // 0 hides it even when repeated.
    for (const Step& step : steps) {
        page.ButtonShown.reset();
        page.GoToTopViewChanged(step.offset, 2000, 500);
        EXPECT_EQ(page.ButtonShown, step.shown) << step.offset;
    }
    // Content shorter than the view: any offset away from the top shows it.
    page.ButtonShown.reset();
    page.GoToTopViewChanged(10, 100, 500);
    EXPECT_EQ(page.ButtonShown, true);
}

// Scripts drawn small at a given size (Thai, Bangla) grow their titles as
// their style sheets grow.
TEST(BasePageTest, TheTitleGrowsWithTheLanguagesFontScale)
{
    const LaunchedApp launched;
    const int plain = ScrollingPage().PageTitleBlock->font().pixelSize();
    // The scale is static, so it goes back to 1 before the expectations and later tests see the
    // normal size. The page built in between keeps its 20 * 1.5 = 30 pixels.
    StyleSheetFontScaler::SetScale(1.5);
    const ScrollingPage grown;
    StyleSheetFontScaler::SetScale(1);
    EXPECT_EQ(plain, 20);
    EXPECT_EQ(grown.PageTitleBlock->font().pixelSize(), 30);
}

TEST(BasePageTest, ChromeShowsTitleHeaderAndContentAndFollowsTheModel)
{
    const LaunchedApp launched;
    BasePage page;
    page.resize(400, 600);
    page.show();
    PumpShell();
    EXPECT_TRUE(page.PageTitle().isEmpty()) << "a page without a title shows none";
    page.SetPageTitle(QString("A very long title ").repeated(20));
    PumpShell();
    // U+2026 is the ellipsis: only the shown text is cut to fit, while PageTitle keeps the whole
    // string.
    EXPECT_TRUE(page.PageTitleBlock->ShownText().endsWith(QChar(0x2026)));
    EXPECT_LE(page.PageTitleBlock->geometry().right(), page.width());
    // The whole title names the page for screen readers.
    EXPECT_EQ(page.accessibleName(), page.PageTitle());

    auto* content = new QLabel("content");
    page.SetPageContent(content);
    PumpShell();
    EXPECT_EQ(content->mapTo(&page, QPoint(0, 0)).y(), 52);
    page.SetPageHeaderVisibility(false);
    PumpShell();
    EXPECT_EQ(content->mapTo(&page, QPoint(0, 0)).y(), 0);

    ListModel model;
    QStringList notices;
    QObject::connect(&page, &BasePage::PropertyChanged, [&notices](const QString& name) { notices << name; });
    EXPECT_FALSE(page.StateVisibility());
    page.SetModel(&model);
    page.SetModel(&model);
    // Setting the same model again is announced again, with Model before StateVisibility each
    // time.
    EXPECT_EQ(notices, (QStringList{"Model", "StateVisibility", "Model", "StateVisibility"}));
    EXPECT_TRUE(page.StateVisibility());
    EXPECT_FALSE(page.BasePageNetworkErrorControl->isVisible());
    auto* loading = page.findChild<LoadingControl*>();
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(loading->isVisible());
    model.Offline = true;
    model.Loading = true;
    // The flags are plain fields that cannot announce a change, so the signal tells the page to
    // read them.
    model.Change();
    EXPECT_TRUE(page.BasePageNetworkErrorControl->isVisible());
    EXPECT_TRUE(loading->isVisible());
    page.SetModel(nullptr);
    EXPECT_FALSE(page.StateVisibility());
    EXPECT_FALSE(page.BasePageNetworkErrorControl->isVisible());
    EXPECT_FALSE(loading->isVisible());
}

TEST(BasePageTest, TheChromeNeedsTheApplicationModel)
{
    // No LaunchedApp is started here, so the constructor has no application model to work with.
    EXPECT_THROW(BasePage page, std::invalid_argument);
}

} // namespace
} // namespace Quorbel
