#include "social/explore/ActionableExplorePage.h"

#include "api/tests/support/FakeFeed.h"
#include "controls/popups/DrawOpenPopup.h"
#include "home/page/HomeChooserPanel.h"
#include "home/tests/HomePageFixture.h"
#include "social/tests/explore/ExploreFakes.h"
#include "shell/popups/PopupControlAppModel.h"
#include "shell/app/RootGridPresenter.h"

#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using namespace Testing;

// Explore's quick actions in the real home page, against the fake's
// explore sections: each button starts what the plus panel's button of its
// name starts.
class ExploreQuickActionsTest : public HomePageFixture {
protected:
    void SetUp() override
    {
        HomePageFixture::SetUp();
        ServeExplore(service);
        ActionableExplorePage::SetClient(client);
        ActionableExplorePage::RegisterPageType();
    }

    void TearDown() override
    {
        HomePageFixture::TearDown();
        ActionableExplorePage::SetClient(nullptr);
        StopServingExplore();
    }

    // The explore tab, chosen by its button, once its quick actions show
    // over its sections or in its offline state.
    static ActionableExplorePage* OpenExplore(HomePage& home)
    {
        home.TabButton(HomePageTab::Explore)->click();
        ActionableExplorePage* page = nullptr;
        const auto shown = [&] {
            page = dynamic_cast<ActionableExplorePage*>(home.SectionFrame(HomePageTab::Explore)->Content());
            return page && !page->IsRefreshing() && page->EditBtn->isVisible();
        };
        PumpUntil(shown, std::chrono::milliseconds(5000));
        return shown() ? page : nullptr;
    }

    static DrawOpenPopup* DrawChoices()
    {
        DrawOpenPopup* popup = nullptr;
        PumpUntil([&popup] {
            popup = qobject_cast<DrawOpenPopup*>(AppModel::CurrentModel().RootGridPresenter()->TopElement());
            return popup && popup->PopupGridView->isVisible();
        });
        return popup;
    }
};

TEST_F(ExploreQuickActionsTest, EachQuickActionStartsThePlusPanelsRoadOfItsName)
{
    HomePage* const home = LaunchHome();
    ASSERT_TRUE(home);
    ActionableExplorePage* const page = OpenExplore(*home);
    ASSERT_TRUE(page);
    HomeChooserPanel* const panel = home->ChooserPanel();
    ASSERT_FALSE(panel->IsOpen());

    // Edit: the picture chooser, whose pick goes to the editor's pipe.
    QTest::mouseClick(page->EditBtn, Qt::LeftButton);
    EXPECT_EQ(chosen, QStringList{HomePage::OpenEditorPipe.Name()});
    EXPECT_FALSE(panel->IsOpen());

    // Collage: the panel opens on its grid and frame choices, the plus
    // button showing that it is open.
    QTest::mouseClick(page->CollageBtn, Qt::LeftButton);
    EXPECT_TRUE(panel->isVisibleTo(home));
    EXPECT_TRUE(panel->IsCollagePanelShown());
    EXPECT_TRUE(home->MainPlusBorder->isChecked());
    panel->btnCollageGrid->click();
    EXPECT_EQ(chosen.last(), QStringLiteral("CollageCategoryPipe (several)"));
    home->MainPlusBorder->click();
    ASSERT_FALSE(panel->IsOpen());

    // Draw: how to start is asked; a photo to draw on comes through the
    // draw pipe.
    QTest::mouseClick(page->DrawBtn, Qt::LeftButton);
    DrawOpenPopup* const choices = DrawChoices();
    ASSERT_TRUE(choices);
    QListWidget* const grid = choices->PopupGridView;
    QListWidgetItem* const photo = grid->item(static_cast<int>(DrawOpenPopup::DrawChoice::Photo));
    ASSERT_TRUE(photo);
    const QPointer<DrawOpenPopup> watched = choices;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(photo).center());
    ASSERT_TRUE(PumpUntil([&watched] { return watched.isNull(); }));
    EXPECT_EQ(chosen.last(), HomePage::OpenDrawPipe.Name());
    EXPECT_EQ(chosen.size(), 3);
}

TEST_F(ExploreQuickActionsTest, WithoutTheServiceTheQuickActionsStayInTheOfflineState)
{
    service.Route("GET", FakeFeed::CardsPath,
                  [](const FakeRequest&) { return FakeAnswer::Json({{"status", "error"}}, 503); });
    HomePage* const home = LaunchHome();
    ASSERT_TRUE(home);
    ActionableExplorePage* const page = OpenExplore(*home);
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->NoNetworkStateGrid->isVisible());
    EXPECT_TRUE(page->NoNetworkStateGrid->isAncestorOf(page->EditBtn));
    QTest::mouseClick(page->EditBtn, Qt::LeftButton);
    EXPECT_EQ(chosen, QStringList{HomePage::OpenEditorPipe.Name()});

    // Back online, they go over the sections again.
    FakeFeed::AddExploreRoutes(service);
    QTest::mouseClick(page->RefreshNetworkErrorBtn, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([page] { return page->ExploreData() && page->EditBtn->isVisible(); }));
    EXPECT_FALSE(page->NoNetworkStateGrid->isAncestorOf(page->EditBtn));
    QTest::mouseClick(page->DrawBtn, Qt::LeftButton);
    ASSERT_TRUE(DrawChoices());
    DrawChoices()->Close();
}

} // namespace
} // namespace Quorbel
