#include "social/explore/ActionableExplorePage.h"

#include "api/tests/support/FakeFeed.h"
#include "controls/popups/ChoosePicFlow.h"
#include "controls/popups/ChoosePicNew.h"
#include "controls/tests/support/FakePhotoChooser.h"
#include "home/page/HomeChooserPanel.h"
#include "home/tests/HomePageFixture.h"
#include "social/tests/explore/ExploreFakes.h"
#include "shell/popups/PopupControlAppModel.h"
#include "shell/window/RootGridPresenter.h"
#include "shell/popups/PopupFrame.h"

#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using namespace Testing;

// Explore's quick actions in the real home page, against the fake's
// explore sections: each button opens the start strip on its flow, whose
// chooser hands its result to a pipe the home page listens on.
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

    template <typename Popup>
    static Popup* OnTop()
    {
        Popup* popup = nullptr;
        PumpUntil([&popup] {
            popup = qobject_cast<Popup*>(AppModel::CurrentModel().RootGridPresenter()->TopElement());
            return popup && popup->isVisible();
        });
        return popup;
    }

    // Closes what is on top and waits until it is gone.
    template <typename Popup>
    static void CloseTop(Popup* popup)
    {
        const QPointer<Popup> watched = popup;
        popup->Close();
        PumpUntil([&watched] { return watched.isNull() || !watched->isVisible(); });
    }

    const FakePhotoChooser::Installed photoChooser;
};

TEST_F(ExploreQuickActionsTest, EachQuickActionOpensTheStartStripOnItsFlow)
{
    HomePage* const home = LaunchHome();
    ASSERT_TRUE(home);
    ActionableExplorePage* const page = OpenExplore(*home);
    ASSERT_TRUE(page);
    HomeChooserPanel* const panel = home->ChooserPanel();

    // Collage: the strip at the bottom of the window on its grid and frame
    // choices; the grid asks for several pictures for the collage's pipe.
    QTest::mouseClick(page->CollageBtn, Qt::LeftButton);
    QPointer<ChoosePicFlow> strip = OnTop<ChoosePicFlow>();
    ASSERT_TRUE(strip);
    ASSERT_TRUE(PumpUntil([&strip] { return strip->collagePanel->isVisible(); }));
    EXPECT_FALSE(strip->mainPanel->isVisible());
    EXPECT_EQ(strip->PopupSize().height(), 110);
    EXPECT_FALSE(panel->IsOpen()) << "the home page's own panel stays shut";
    QTest::mouseClick(strip->btnCollageGrid, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([&strip] { return strip.isNull() || !strip->isVisible(); }));
    ChoosePicNew* const several = OnTop<ChoosePicNew>();
    ASSERT_TRUE(several && FakePhotoChooser::Last);
    EXPECT_TRUE(FakePhotoChooser::Last->IsMultiSelect);
    EXPECT_EQ(FakePhotoChooser::Last->Collage->Name(), QStringLiteral("CollageCategoryPipe"));
    CloseTop(several);

    // Draw: the blank-canvas page over the home page, writing to the draw
    // pipe.
    QTest::mouseClick(page->DrawBtn, Qt::LeftButton);
    PopupFrame* const canvas = OnTop<PopupFrame>();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->CurrentSourcePageType(), QStringLiteral("DrawOnImagePage"));
    EXPECT_EQ(canvas->CurrentParameter().toMap().value("DesinationPipe"), HomePage::OpenDrawPipe.Name());
    CloseTop(canvas);

    // Edit: one picture, into the editor's pipe; the editor opens with it.
    QTest::mouseClick(page->EditBtn, Qt::LeftButton);
    ChoosePicNew* const one = OnTop<ChoosePicNew>();
    ASSERT_TRUE(one && FakePhotoChooser::Last);
    EXPECT_FALSE(FakePhotoChooser::Last->IsMultiSelect);
    EXPECT_EQ(FakePhotoChooser::Last->Destination->Name(), HomePage::OpenEditorPipe.Name());
    FakePhotoChooser::Last->Choose(IO::WFile(picture));
    ASSERT_TRUE(PumpUntil([] { return Root()->CurrentSourcePageType() == QStringLiteral("Editor"); }));
    EXPECT_TRUE(chosen.isEmpty()) << "the home page's own chooser road is not taken";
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
    ChoosePicNew* const chooser = OnTop<ChoosePicNew>();
    ASSERT_TRUE(chooser && FakePhotoChooser::Last);
    EXPECT_EQ(FakePhotoChooser::Last->Destination->Name(), HomePage::OpenEditorPipe.Name());
    CloseTop(chooser);

    // Back online, they go over the sections again.
    FakeFeed::AddExploreRoutes(service);
    QTest::mouseClick(page->RefreshNetworkErrorBtn, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([page] { return page->ExploreData() && page->EditBtn->isVisible(); }));
    EXPECT_FALSE(page->NoNetworkStateGrid->isAncestorOf(page->EditBtn));
    QTest::mouseClick(page->DrawBtn, Qt::LeftButton);
    PopupFrame* const canvas = OnTop<PopupFrame>();
    ASSERT_TRUE(canvas);
    CloseTop(canvas);
}

} // namespace
} // namespace Quorbel
