/*
 * Follows a failed list request from the fake service through the list model to the error bar, and
 * back through Retry to a filled list. The fixture puts a bar beside a list view; other tests use
 * a real BasePage, which makes its bar through the installed maker and gets the model by way of an
 * adapter. Loads run asynchronously, so the tests pump events until a state shows and then assert
 * it. Routes, failures and addresses are set before the load that should meet them.
 */
#include "api/answers/FailureText.h"
#include "api/lists/ModelStates.h"
#include "api/lists/NetworkDataModel.h"
#include "api/tests/lists/FakeListItem.h"
#include "api/tests/lists/SignedInFixture.h"
#include "shell/pages/DataModelPageAdapter.h"
#include "controls/network/NetworkErrorControl.h"
#include "controls/network/PageNetworkErrorBar.h"
#include "shell/pages/BasePage.h"
#include "shell/widgets/ElidedLabel.h"
#include "shell/tests/window/ShellTestApp.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "platform/tests/ui/ScreenReaderReach.h"
#include "platform/ui/CoveredAccessibility.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTcpSocket>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Network::DataModel::InternetAccess;
using Network::DataModel::NetworkDataModel;
using Platform::Visibility;
using Testing::FakeAnswer;
using Testing::FakeListItem;
using Testing::FakeRequest;
using Testing::OfferedToScreenReader;
using Testing::PumpUntil;
using Model = NetworkDataModel<FakeListItem>;

// A list page in small: a list view over a model of the fake service, with
// the error bar beside it.
class NetworkErrorControlTest : public Testing::SignedInFixture {
protected:
    // Takes the path without its leading slash, while the service's routes have one; hence the
    // path.mid(1) in the tests.
    void Open(const QString& path)
    {
        model = std::make_unique<Model>(ByOffset(path, 5));
        // With this default an empty list shows its "no data" note, so the later checks that the
        // note is collapsed after a failure have something to prove.
        model->States()->set_contentNoDataVisibilitydef(Visibility::Visible);
        page = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(page.get());
        bar = new NetworkErrorControl;
        // The layout hands both widgets to the page, which deletes them; bar and list are plain
        // pointers that hold no ownership and change with each Open.
        list = new QListView;
        layout->addWidget(bar);
        layout->addWidget(list);
        bar->set_Model(model.get());
        list->setModel(model.get());
        page->resize(400, 300);
        page->show();
    }
    // Waits for the load and for the items' own loading, and gives false after five seconds.
    bool Settled() const
    {
        return PumpUntil([this] { return !model->IsLoadRunning() && !model->ItemsLoading(); },
                         std::chrono::milliseconds(5000));
    }
    void Answer(const QString& path, int items, int status = 200)
    {
        // The handler runs long after this call has returned, so it takes its values by copy.
        service.Route("GET", path, [items, status](const FakeRequest& request) {
            if (status != 200)
                return FakeAnswer::Json({{"status", "error"}}, status);
            nlohmann::json list = nlohmann::json::array();
            // Further offsets get an empty page. Without that the same items would come again for
            // each page asked for, and the row count would not stay at the given number.
            if (request.QueryValue("offset") == QLatin1String("0"))
                for (int i = 0; i < items; ++i)
                    list.push_back(Testing::FakeCommunityService::ListItem(i));
            return FakeAnswer::Json({{"status", "success"}, {"response", list}});
        });
    }

    // Declared before the page and so destroyed after it: at the end of a test the view and the
    // bar go before the model they show.
    std::unique_ptr<Model> model;
    std::unique_ptr<QWidget> page;
    NetworkErrorControl* bar = nullptr;
    QListView* list = nullptr;
};

// Pages built while it lives get the bar the program installs.
struct ProgramBar {
    ProgramBar() { PageNetworkErrorBar::Install(); }
    // The maker is a static setting of BasePage. Emptying it keeps the bar out of pages that later
    // tests build.
    ~ProgramBar() { BasePage::SetNetworkErrorBarMaker({}); }
};

TEST_F(NetworkErrorControlTest, TheBarStaysAwayWhileTheListLoadsAndWhenItIsEmpty)
{
    service.Route("GET", "/items/slow.json", [](const FakeRequest&) {
        FakeAnswer answer = FakeAnswer::Json({{"status", "success"}, {"response", nlohmann::json::array()}});
        // The delay leaves time to see the loading state; an immediate answer could be over before
        // the first check.
        answer.DelayMs = 400;
        return answer;
    });
    Open(QStringLiteral("items/slow.json"));
    ASSERT_TRUE(PumpUntil([this] { return model->States()->IsLoading(); }));
    EXPECT_EQ(model->States()->LoadingVisibility(), Visibility::Visible);
    EXPECT_EQ(model->States()->ContentErrorVisibility(), Visibility::Collapsed);
    EXPECT_FALSE(bar->isVisible());

    ASSERT_TRUE(Settled());
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_EQ(model->States()->ContentNoDataVisibility(), Visibility::Visible);
    EXPECT_FALSE(bar->isVisible());
}

// Each way a list's request can fail reads as what happened, in the words
// of the one failure mapping, and Retry fills the list once the service
// answers.
TEST_F(NetworkErrorControlTest, AFailedLoadSaysWhatHappenedAndRetryFillsTheList)
{
    struct Case {
        const char* kind;
        QString text;
    } const cases[] = {
        {"500", FailureText::ServiceFailed()},
        {"403", FailureText::ServiceRefused()},
        {"garbage", FailureText::Unreadable()},
        {"drop", FailureText::ConnectionDropped()},
        {"stall", FailureText::TimedOut()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // A path of its own for each kind keeps the routes and failures of the rounds apart.
        const QString path = QStringLiteral("/items/failing-%1.json").arg(QString::fromLatin1(c.kind));
        Answer(path, 3);
        // The failure lies over the route that Answer has just set, so the good answer is ready as
        // soon as the failure is lifted.
        service.Fail(path, *Testing::FakeCommunityService::FailureOf(QString::fromLatin1(c.kind)));
        Open(path.mid(1));
        ASSERT_TRUE(PumpUntil([this] { return bar->isVisible(); }, std::chrono::milliseconds(5000)));
        EXPECT_EQ(bar->NoNetworkTextBlock->text(), c.text);
        // A widget can be visible and still be drawn fully transparent, so the opacity effect is
        // checked as well.
        const auto* opacity = qobject_cast<QGraphicsOpacityEffect*>(bar->LayoutGrid->graphicsEffect());
        ASSERT_TRUE(opacity);
        EXPECT_EQ(opacity->opacity(), 1.0);
        EXPECT_EQ(model->States()->ContentNoDataVisibility(), Visibility::Collapsed);

        // A count of 0 lifts the failure: the request that Retry sends gets the three items.
        service.Fail(path, FakeAnswer::Drop(), 0);
        QTest::mouseClick(bar->RetryButton, Qt::LeftButton);
        ASSERT_TRUE(PumpUntil([this] { return model->rowCount() == 3; }, std::chrono::milliseconds(5000)));
        ASSERT_TRUE(Settled());
        EXPECT_FALSE(bar->isVisible());
        EXPECT_EQ(list->model()->rowCount(), 3);
    }
}

// A service that is not there (nothing listens on its port) while the
// machine is online: no connection, as with the fake stopped.
TEST_F(NetworkErrorControlTest, AServiceThatIsNotThereReadsAsNoConnection)
{
    // Bound and held, never listening: a connection to it is refused.
    QTcpSocket closed;
    ASSERT_TRUE(closed.bind(QHostAddress::LocalHost, 0));
    // Port 0 lets the system choose a free one, and localPort() tells which. The address has to
    // change before Open starts the load.
    session->BaseAddress = QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(closed.localPort()));
    Open(QStringLiteral("items/nowhere.json"));
    ASSERT_TRUE(PumpUntil([this] { return bar->isVisible(); }, std::chrono::milliseconds(5000)));
    EXPECT_EQ(bar->NoNetworkTextBlock->text(), QStringLiteral("No network connection"));
}

TEST_F(NetworkErrorControlTest, OfflineTheBarSaysThereIsNoNetwork)
{
    // The route would answer with a 500, which has a text of its own. The no-network text
    // therefore shows that the probe's answer comes first.
    Answer(QStringLiteral("/items/offline.json"), 0, 500);
    InternetAccess::SetProbe([] { return false; });
    Open(QStringLiteral("items/offline.json"));
    ASSERT_TRUE(PumpUntil([this] { return bar->isVisible(); }, std::chrono::milliseconds(5000)));
    EXPECT_EQ(bar->NoNetworkTextBlock->text(), QStringLiteral("No network connection"));
}

// The chrome of a real list page with the bar the program installs: the page
// knows nothing of the bar but its model.
TEST_F(NetworkErrorControlTest, APageOnAnUnreachableServiceShowsTheBarAndItsRetryLoads)
{
    const Testing::LaunchedApp launched;
    // Has to stand before the page, since the bar is made when the page is built. Without it the
    // cast below would give null.
    const ProgramBar programBar;
    const QString path = QStringLiteral("/items/unreachable.json");
    service.Route("GET", path, [](const FakeRequest&) { return FakeAnswer::Drop(); });
    model = std::make_unique<Model>(ByOffset(path.mid(1), 5));
    BasePage page;
    auto* const pageBar = qobject_cast<NetworkErrorControl*>(page.BasePageNetworkErrorControl);
    ASSERT_NE(pageBar, nullptr);
    auto* const content = new QListView;
    content->setModel(model.get());
    page.SetPageContent(content);
    page.resize(400, 500);
    page.show();
    page.SetModel(new Network::DataModel::DataModelPageAdapter(*model));

    ASSERT_TRUE(PumpUntil([pageBar] { return pageBar->isVisible(); }, std::chrono::milliseconds(5000)));
    EXPECT_EQ(pageBar->NoNetworkTextBlock->text(), FailureText::ConnectionDropped());
    // Over the content, under the header.
    EXPECT_EQ(pageBar->geometry(), page.PageContentControl->geometry());

    // Replaces the route that dropped the connection, so that Retry meets a service that answers.
    Answer(path, 3);
    QTest::mouseClick(pageBar->RetryButton, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([this] { return model->rowCount() == 3; }, std::chrono::milliseconds(5000)));
    ASSERT_TRUE(Settled());
    EXPECT_FALSE(pageBar->isVisible());

    // A page without a list model has nothing to retry and shows no bar.
    page.SetModel(nullptr);
    // The bar must let go of the model as well as hide, or Retry would still act on a list the
    // page no longer has.
    EXPECT_EQ(pageBar->Model(), nullptr);
    EXPECT_FALSE(pageBar->isVisible());
}

// The program's bar stands in the content's place: what it lies over (a
// button of the page's content, the empty list) is not offered to a screen
// reader while it shows, and is once Retry has filled the list.
TEST_F(NetworkErrorControlTest, WhatTheBarLiesOverIsNotOfferedToAScreenReaderUntilItGoes)
{
    Platform::CoveredAccessibility::Install();
    const Testing::LaunchedApp launched;
    const ProgramBar programBar;
    const QString path = QStringLiteral("/items/covered.json");
    Answer(path, 0, 500);
    model = std::make_unique<Model>(ByOffset(path.mid(1), 5));
    BasePage page;
    page.SetPageTitle(QStringLiteral("Collection"));
    auto* const pageBar = qobject_cast<NetworkErrorControl*>(page.BasePageNetworkErrorControl);
    ASSERT_NE(pageBar, nullptr);
    auto* const content = new QWidget;
    auto* const rows = new QVBoxLayout(content);
    auto* const follow = new QPushButton(QStringLiteral("Follow"));
    auto* const items = new QListView;
    rows->addWidget(follow);
    rows->addWidget(items);
    items->setModel(model.get());
    page.SetPageContent(content);
    page.resize(400, 500);
    page.show();
    // Checked before the model is set: the button is offered as long as no bar shows, so its later
    // absence can be put down to the bar.
    ASSERT_TRUE(OfferedToScreenReader(*follow));
    page.SetModel(new Network::DataModel::DataModelPageAdapter(*model));

    ASSERT_TRUE(PumpUntil([pageBar] { return pageBar->isVisible(); }, std::chrono::milliseconds(5000)));
    EXPECT_FALSE(OfferedToScreenReader(*follow));
    EXPECT_FALSE(OfferedToScreenReader(*items));
    EXPECT_TRUE(follow->isVisible()) << "covered, not hidden";
    EXPECT_TRUE(OfferedToScreenReader(*pageBar->RetryButton));
    // Covering is a matter of place. The title is outside the bar's area and must stay within
    // reach.
    EXPECT_TRUE(OfferedToScreenReader(*page.PageTitleBlock)) << "the header lies beside the bar";

    Answer(path, 3);
    QTest::mouseClick(pageBar->RetryButton, Qt::LeftButton);
    ASSERT_TRUE(PumpUntil([this] { return model->rowCount() == 3; }, std::chrono::milliseconds(5000)));
    ASSERT_TRUE(Settled());
    ASSERT_FALSE(pageBar->isVisible());
    EXPECT_TRUE(OfferedToScreenReader(*follow));
    EXPECT_TRUE(OfferedToScreenReader(*items));
}

// The counterpart of the test above: with the same Install() and a failed load, the layout sets
// bar and list one below the other, so neither may be withheld from the screen reader.
TEST_F(NetworkErrorControlTest, ABarBesideItsListCoversNothing)
{
    Platform::CoveredAccessibility::Install();
    Answer(QStringLiteral("/items/beside.json"), 0, 500);
    Open(QStringLiteral("items/beside.json"));
    ASSERT_TRUE(PumpUntil([this] { return bar->isVisible(); }, std::chrono::milliseconds(5000)));
    EXPECT_TRUE(OfferedToScreenReader(*list));
    EXPECT_TRUE(OfferedToScreenReader(*bar->RetryButton));
}

} // namespace
} // namespace Quorbel
