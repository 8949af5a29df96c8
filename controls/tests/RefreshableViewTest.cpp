/*
 * Runs one set of pull-to-refresh tests against both the list and the grid view, then a scroll
 * test for the list alone. Synthetic touches report the finger, frames of the pull turn its
 * distance into an offset of the content, and the progress signal tells the tests that frames have
 * run. The usual order is therefore Press, MoveTo, NextFrames, then the checks and Release. The
 * fixture's clock stands still until a test moves it, so time spent below the threshold is exact.
 */
#include "controls/lists/RefreshableGridView.h"
#include "controls/lists/RefreshableListView.h"
#include "foundation/helpers/RelayCommand.h"
#include "texts/AppResources.h"
#include "texts/LanguageDictionary.h"
#include "texts/tests/TextTestSupport.h"

#include <QLabel>
#include <QScrollBar>
#include <QStringListModel>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace Quorbel {
namespace {

// A list of 200 rows, 300 × 400, pulled by a synthetic touch screen with
// the pull's clock in the test's hand. Touch positions are the view's.
template<typename View>
class RefreshableViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QStringList rows;
        for (int i = 0; i < 200; ++i)
            rows << QStringLiteral("row %1").arg(i);
        model.setStringList(rows);
        view.setModel(&model);
        view.Pull().SetClock([this] { return now; });
        view.resize(300, 400);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        // The pull shifts the viewport widget itself, so its place before the first touch is kept
        // for comparison.
        rest = view.viewport()->pos();
        QObject::connect(&view, &View::PullProgressChanged, [this](QObject* sender, const RefreshProgressEventArgs& a) {
            EXPECT_EQ(sender, &view);
            progress.push_back(a);
        });
    }

    // The touch sequence is a temporary that sends its event when the statement ends and then lets
    // events run. Press, MoveTo and Release use the same touch id, which makes them one finger.
    void Press(int y) { QTest::touchEvent(&view, screen.get()).press(0, {150, y}, &view); }
    void MoveTo(int y) { QTest::touchEvent(&view, screen.get()).move(0, {150, y}, &view); }
    // A move handed to the view with no event processed after it, so that no
    // frame of the pull has run since, however slow the machine.
    void MoveBeforeAFrame(int y) { QTest::touchEvent(&view, screen.get(), false).move(0, {150, y}, &view).commit(false); }
    void Release(int y) { QTest::touchEvent(&view, screen.get()).release(0, {150, y}, &view); }
    // Gives frames the time to run where none should change anything.
    static void Frames() { QTest::qWait(4 * PullToRefresh::FrameMs); }
    // Waits for two more frames of a running pull (each raises the progress).
    bool NextFrames()
    {
        // Counting starts at what is already recorded, so signals from before the move do not
        // satisfy the wait. It gives false after three seconds if the pull is not running, which
        // is why callers assert on it.
        const std::size_t seen = progress.size();
        return QTest::qWaitFor([&] { return progress.size() >= seen + 2; }, 3000);
    }
    // To be called once in a test: a second call would add another connection and count each
    // request twice.
    void ListenForRefresh()
    {
        QObject::connect(&view, &View::RefreshRequested, [this](QObject* sender, RefreshRequestedEventArgs*) {
            EXPECT_EQ(sender, &view);
            ++requests;
        });
    }

    // Reads the default indicator's line even while custom content stands in its place.
    QString Text() const { return view.Pull().DefaultRefreshIndicatorContent()->text(); }
    double Offset() const { return view.Pull().ContentOffset(); }
    double Scalar(const char* name) const { return view.RefreshPropertySet()->value(QString::fromLatin1(name)); }
    // The finger's overpan stops at a tenth of the viewport; there the
    // content has come down by the indicator's height.
    double MaxOverpan() const { return view.viewport()->height() * 0.1; }
    // The relation is linear. In a viewport 400 px high the overpan ends at 40 px, so 20 px of it
    // bring the content down by half the indicator's height.
    double ContentFor(double overpan) const { return overpan * PullToRefresh::IndicatorHeight / MaxOverpan(); }
    // The threshold lies at 80 % of the content's way, which by the same linear relation is 80 %
    // of the largest overpan.
    static constexpr double ThresholdDistance = PullToRefresh::IndicatorHeight * 0.8;
    // Waits for both conditions, because a list back at offset 0 still ignores a finger until
    // content manipulation is enabled again.
    bool BackAtRest() const
    {
        return QTest::qWaitFor([this] { return Offset() == 0 && view.Pull().IsContentManipulationEnabled(); }, 2000);
    }

    // The clock and the model stand before the view, which uses both. Members are destroyed in
    // reverse order, so they outlive it.
    qint64 now = 0;
    QStringListModel model;
    View view;
    QPoint rest;
    const std::unique_ptr<QPointingDevice> screen{QTest::createTouchDevice()};
    std::vector<RefreshProgressEventArgs> progress;
    int requests = 0;
};

using Views = ::testing::Types<RefreshableListView, RefreshableGridView>;
// The fixture is a template, so the typed tests have to reach its inherited members through
// this->.
TYPED_TEST_SUITE(RefreshableViewTest, Views);

TYPED_TEST(RefreshableViewTest, ATouchPullPastTheThresholdArmsAndItsReleaseRequestsTheRefresh)
{
    this->view.set_AutoRefresh(false);
    int commands = 0;
    RelayCommand command([&commands] { ++commands; });
    this->view.set_RefreshCommand(&command);
    // Connected by hand instead of through ListenForRefresh, because the handler must also ask for
    // a deferral. With AutoRefresh off nothing is held open, so GetDeferral throws; the message
    // names the list view for the grid as well.
    QObject::connect(&this->view, &TypeParam::RefreshRequested, [this](QObject*, RefreshRequestedEventArgs* a) {
        ++this->requests;
        try {
            a->GetDeferral();
            ADD_FAILURE() << "a list that does not hold its content gave a deferral";
        } catch (const std::logic_error& error) {
            EXPECT_STREQ(error.what(),
                         "GetDeferral is only supported when RefreshableListView.AutoRefresh is set to True.");
        }
    });

    this->Press(100);
    // The line is already chosen by the press, before the finger has moved.
    EXPECT_EQ(this->Text(), "Pull to Refresh");
    ASSERT_FALSE(this->progress.empty());
    EXPECT_TRUE(this->progress.back().IsRefreshable);

    // 20 px down: the content follows by more than the finger, below the
    // threshold; the plain values follow the overpan.
    this->MoveTo(120);
    ASSERT_TRUE(this->NextFrames());
    EXPECT_NEAR(this->Offset(), this->ContentFor(20), 1e-9);
    EXPECT_EQ(this->view.viewport()->pos(), this->rest + QPoint(0, qRound(this->ContentFor(20))));
    EXPECT_TRUE(this->view.Pull().RefreshIndicator()->isVisible());
    // For a viewport 400 px high, PullRatio is 20 / 40 = 0.5 and PullProgress is 20 / 32 = 0.625.
    // The event measures the content against its own threshold and also gets 0.625, half the
    // indicator's height over 0.8 of it.
    EXPECT_NEAR(this->Scalar("PullRatio"), 20 / this->MaxOverpan(), 1e-9);
    EXPECT_NEAR(this->Scalar("PullProgress"), 20 / (this->MaxOverpan() * 0.8), 1e-9);
    EXPECT_NEAR(this->progress.back().PullProgress, this->ContentFor(20) / this->ThresholdDistance, 1e-9);
    EXPECT_FALSE(this->view.Pull().IsRefreshActivated());

    // 50 px down: the overpan stops at its largest, past the threshold.
    this->MoveTo(150);
    ASSERT_TRUE(this->NextFrames());
    EXPECT_NEAR(this->Offset(), PullToRefresh::IndicatorHeight, 1e-9);
    EXPECT_TRUE(this->view.Pull().IsRefreshActivated());
    EXPECT_EQ(this->Text(), "Release to Refresh");
    // The event's progress is capped: a full indicator's height over 0.8 of it would be 1.25.
    EXPECT_DOUBLE_EQ(this->progress.back().PullProgress, 1.0);
    EXPECT_EQ(this->requests, 0);

    this->Release(150);
    EXPECT_EQ(this->requests, 1);
    EXPECT_EQ(commands, 1);
    // With AutoRefresh off the content returns within the release itself, so these checks need no
    // wait.
    EXPECT_EQ(this->Offset(), 0);
    EXPECT_EQ(this->view.viewport()->pos(), this->rest);
    EXPECT_FALSE(this->view.Pull().RefreshIndicator()->isVisible());
    EXPECT_EQ(this->Text(), "Pull to Refresh");
}

TYPED_TEST(RefreshableViewTest, AnArmedPullStaysArmedForOneSecondBelowTheThreshold)
{
    this->view.set_AutoRefresh(false);
    this->ListenForRefresh();
    struct Case {
        qint64 belowMs;
        const char* text;
        int requests;
    } const cases[] = {{1000, "Release to Refresh", 1}, {1001, "Pull to Refresh", 0}};
    for (const Case& c : cases) {
        this->requests = 0;
        this->Press(100);
        this->MoveTo(150);
        ASSERT_TRUE(this->NextFrames());
        ASSERT_TRUE(this->view.Pull().IsRefreshActivated()) << c.belowMs;
        // 10 px of overpan is about a quarter of the largest, well below the 80 % where the pull
        // armed.
        this->MoveTo(110);
        // A frame has to notice the drop before the clock moves, since the time below the
        // threshold counts from there. The second wait lets a frame see the new time.
        ASSERT_TRUE(this->NextFrames());
        this->now += c.belowMs;
        ASSERT_TRUE(this->NextFrames());
        EXPECT_EQ(this->Text(), c.text) << c.belowMs;
        // The finger lifts below the threshold in both cases, so only the pull still being armed
        // decides whether a refresh is asked for.
        this->Release(110);
        EXPECT_EQ(this->requests, c.requests) << c.belowMs;
    }
}

TYPED_TEST(RefreshableViewTest, AutoRefreshHoldsTheIndicatorOpenUntilTheRefreshCompletes)
{
    for (const bool takeDeferral : {true, false}) {
        // Each round has its own view, with AutoRefresh left at its default, which is on, and
        // without the fixture's clock.
        TypeParam view;
        view.setModel(&this->model);
        view.resize(300, 400);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        int requests = 0;
        std::shared_ptr<Deferral> deferral;
        QObject::connect(&view, &TypeParam::RefreshRequested, [&](QObject*, RefreshRequestedEventArgs* a) {
            ++requests;
            if (takeDeferral) {
                // Kept outside the handler because the refresh lasts until Complete is called on
                // it. Asking twice yields the same deferral, so one Complete is enough.
                deferral = a->GetDeferral();
                EXPECT_EQ(a->GetDeferral(), deferral);
            }
        });
        QTest::touchEvent(&view, this->screen.get()).press(0, {150, 100}, &view);
        QTest::touchEvent(&view, this->screen.get()).move(0, {150, 150}, &view);
        ASSERT_TRUE(QTest::qWaitFor([&] { return requests == 1; }, 3000)) << takeDeferral;
        // The threshold itself asks, before the finger lifts.
        EXPECT_EQ(requests, 1) << takeDeferral;
        EXPECT_EQ(view.Pull().DefaultRefreshIndicatorContent()->text(), "Refreshing...");
        QTest::touchEvent(&view, this->screen.get()).release(0, {150, 150}, &view);

        if (takeDeferral) {
            // Twice the scroll-back time lets the content settle from its lowest point to the
            // threshold distance, where it is held.
            QTest::qWait(2 * PullToRefresh::ScrollBackMs);
            EXPECT_NEAR(view.Pull().ContentOffset(), this->ThresholdDistance, 1e-9);
            EXPECT_GE(view.RefreshPropertySet()->value(QStringLiteral("PullRatio")), 0.8);
            EXPECT_EQ(view.RefreshPropertySet()->value(QStringLiteral("PullProgress")), 1.0);
            // The held list does not follow a new finger.
            QTest::touchEvent(&view, this->screen.get()).press(0, {150, 100}, &view);
            QTest::touchEvent(&view, this->screen.get()).move(0, {150, 180}, &view);
            QTest::touchEvent(&view, this->screen.get()).release(0, {150, 180}, &view);
            EXPECT_NEAR(view.Pull().ContentOffset(), this->ThresholdDistance, 1e-9);
            EXPECT_EQ(requests, 1);
            deferral->Complete();
        }
        // With a deferral the list returns because of Complete; without one the refresh is over
        // once the handlers have returned, and the list goes back unaided.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return view.Pull().ContentOffset() == 0 && view.Pull().IsContentManipulationEnabled(); }, 2000))
            << takeDeferral;
        EXPECT_EQ(view.Pull().DefaultRefreshIndicatorContent()->text(), "Pull to Refresh");
        EXPECT_TRUE(view.Pull().IsRefreshActivatable());
        EXPECT_EQ(requests, 1);
    }
}

TYPED_TEST(RefreshableViewTest, AutoRefreshWithOnlyACommandDoesNotHoldTheListOpen)
{
    int commands = 0;
    RelayCommand command([&commands] { ++commands; });
    // A command is given no event arguments, so it has no way to take a deferral and the hold ends
    // without one.
    this->view.set_RefreshCommand(&command);
    this->Press(100);
    this->MoveTo(150);
    // The command runs when the threshold is reached, while the finger is still down.
    ASSERT_TRUE(QTest::qWaitFor([&] { return commands == 1; }, 3000));
    this->Release(150);
    EXPECT_EQ(commands, 1);
    EXPECT_TRUE(this->BackAtRest());
    // And the list pulls again.
    this->Press(100);
    this->MoveTo(150);
    ASSERT_TRUE(QTest::qWaitFor([&] { return commands == 2; }, 3000));
    this->Release(150);
    EXPECT_EQ(commands, 2);
    EXPECT_TRUE(this->BackAtRest());
}

TYPED_TEST(RefreshableViewTest, MouseAndWheelNeverPullAndATouchFromBelowTheTopNeverArms)
{
    this->view.set_AutoRefresh(false);
    this->ListenForRefresh();
    // The drag covers 200 px, several times the largest overpan, so a mouse treated as a finger
    // would surely show an offset.
    QTest::mousePress(this->view.viewport(), Qt::LeftButton, {}, {150, 50});
    for (int y = 60; y <= 250; y += 10)
        QTest::mouseMove(this->view.viewport(), {150, y});
    this->Frames();
    EXPECT_EQ(this->Offset(), 0);
    QTest::mouseRelease(this->view.viewport(), Qt::LeftButton, {}, {150, 250});
    for (int i = 0; i < 5; ++i) {
        // An angle of 120 turns the wheel upwards by one notch. The list is already at the top,
        // the place where a pull could start.
        QWheelEvent wheel({150, 100}, this->view.viewport()->mapToGlobal(QPointF(150, 100)), {}, {0, 120},
                          Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(this->view.viewport(), &wheel);
    }
    this->Frames();
    EXPECT_EQ(this->Offset(), 0);
    EXPECT_EQ(this->view.verticalScrollBar()->value(), 0);
    // Progress may have been reported meanwhile, but none of it may differ from zero.
    for (const RefreshProgressEventArgs& a : this->progress)
        EXPECT_EQ(a.PullProgress, 0);

    this->view.verticalScrollBar()->setValue(100);
    this->Press(100);
    // Whether a touch may pull is settled when it begins, from the scroll position at that moment.
    EXPECT_EQ(this->Text(), "Release then Pull to Refresh");
    this->MoveTo(160);
    // The finger scrolls the list pixel for pixel: 60 px down take the bar from 100 to 40.
    EXPECT_EQ(this->view.verticalScrollBar()->value(), 40);
    // Another 190 px follow. The first 40 reach the top, and the remaining 150 must not turn into
    // a pull.
    this->MoveTo(350);
    this->Frames();
    EXPECT_EQ(this->view.verticalScrollBar()->value(), 0);
    EXPECT_EQ(this->Offset(), 0);
    EXPECT_FALSE(this->view.Pull().IsRefreshActivatable());
    this->Release(350);
    EXPECT_EQ(this->requests, 0);
    // Having ended at the top, the next touch may pull.
    EXPECT_TRUE(this->view.Pull().IsRefreshActivatable());
}

TYPED_TEST(RefreshableViewTest, ASetThresholdAndCustomContentReplaceTheDefaults)
{
    this->view.set_AutoRefresh(false);
    this->ListenForRefresh();
    this->view.set_PullThreshold(20);
    auto* custom = new QLabel(QStringLiteral("custom"));
    this->view.set_RefreshIndicatorContent(custom);
    // Visibility is asked relative to the indicator, because the indicator itself is hidden at
    // rest and plain isVisible would be false for either content.
    EXPECT_FALSE(this->view.Pull().DefaultRefreshIndicatorContent()->isVisibleTo(this->view.Pull().RefreshIndicator()));
    EXPECT_EQ(custom->parentWidget(), this->view.Pull().RefreshIndicator());

    // 16 px of overpan puts the content past 20 px, under the derived
    // threshold of 80 % of the indicator.
    this->Press(100);
    this->MoveBeforeAFrame(116);
    // These two guard the test's own numbers. 16 px of overpan give about 0.4 of the indicator's
    // height, which has to reach the set 20 px and stay under the derived 0.8.
    ASSERT_LT(this->ContentFor(16), this->ThresholdDistance);
    ASSERT_GE(this->ContentFor(16), 20);
    // Read before a frame has run, so the value comes from handling the touch alone. It divides
    // the overpan by the set threshold: 16 / 20 = 0.8.
    EXPECT_NEAR(this->Scalar("PullProgress"), 16.0 / 20.0, 1e-9);
    ASSERT_TRUE(this->NextFrames());
    // The pull arms although the finger's overpan of 16 px is below 20, because the content's
    // distance is what counts against the threshold.
    EXPECT_TRUE(this->view.Pull().IsRefreshActivated());
    // While custom content is shown, the default line is not moved on to its release text.
    EXPECT_EQ(this->Text(), "Pull to Refresh");
    this->Release(116);
    EXPECT_EQ(this->requests, 1);

    // Null takes the custom content out and brings the default line back.
    this->view.set_RefreshIndicatorContent(nullptr);
    EXPECT_TRUE(this->view.Pull().DefaultRefreshIndicatorContent()->isVisibleTo(this->view.Pull().RefreshIndicator()));
}

TYPED_TEST(RefreshableViewTest, TheStatusLineSpeaksTheUsersLanguage)
{
    // The culture is global to the process; this object puts the old one back when the test ends,
    // on a failed assertion too.
    const Testing::CultureRestorer restore;
    QUORBEL_REQUIRE_LANGUAGE("de");
    const LanguageDictionary* const german = Testing::RegisteredDictionary(QStringLiteral("de"));
    AppResources::SetCulture(QStringLiteral("de"));
    // Each line as the German table has it, never the English one.
    const auto expectLine = [&](const char* key, const char* english) {
        const std::optional<QString> text = german->Find(QString::fromLatin1(key));
        ASSERT_TRUE(text.has_value()) << key;
        EXPECT_NE(*text, QString::fromLatin1(english)) << key;
        EXPECT_EQ(this->Text(), *text) << key;
    };

    this->view.set_AutoRefresh(false);
    this->Press(100);
    expectLine("refresh_pull", "Pull to Refresh");
    this->MoveTo(150);
    ASSERT_TRUE(this->NextFrames());
    expectLine("refresh_release", "Release to Refresh");
    this->Release(150);

    // Scrolled before the press, since the line for a touch below the top is picked when the touch
    // begins.
    this->view.verticalScrollBar()->setValue(100);
    this->Press(100);
    expectLine("refresh_release_then_pull", "Release then Pull to Refresh");
    this->Release(100);

    this->view.verticalScrollBar()->setValue(0);
    this->view.set_AutoRefresh(true);
    // Connected this late on purpose of counting: the release further up already asked for a
    // refresh, and the wait below must start from zero.
    this->ListenForRefresh();
    this->Press(100);
    this->MoveTo(150);
    ASSERT_TRUE(QTest::qWaitFor([this] { return this->requests == 1; }, 3000));
    expectLine("refresh_refreshing", "Refreshing...");
    this->Release(150);
}

TYPED_TEST(RefreshableViewTest, ATouchThatDoesNotMoveClicksItsItem)
{
    QModelIndex clicked;
    QObject::connect(&this->view, &QAbstractItemView::clicked, [&](const QModelIndex& index) { clicked = index; });
    const QRect second = this->view.visualRect(this->model.index(1, 0));
    // visualRect answers in viewport coordinates while the touches are given in the view's, so the
    // row's centre is mapped across.
    const QPoint at = this->view.viewport()->mapTo(&this->view, second.center());
    QTest::touchEvent(&this->view, this->screen.get()).press(0, at, &this->view);
    QTest::touchEvent(&this->view, this->screen.get()).release(0, at, &this->view);
    EXPECT_EQ(clicked, this->model.index(1, 0));

    // Cleared so that the index left by the tap cannot pass for a click from the drag that
    // follows.
    clicked = {};
    QTest::touchEvent(&this->view, this->screen.get()).press(0, at, &this->view);
    QTest::touchEvent(&this->view, this->screen.get()).move(0, at + QPoint(0, 30), &this->view);
    QTest::touchEvent(&this->view, this->screen.get()).release(0, at + QPoint(0, 30), &this->view);
    EXPECT_FALSE(clicked.isValid()) << "a pull is no tap";
}

TEST(RefreshableListViewTest, RelaysItsScrollingToPages)
{
    QStringListModel model(QStringList(100, QStringLiteral("row")));
    RefreshableListView view;
    view.setModel(&model);
    view.resize(300, 200);
    view.show();
    int changes = 0;
    QObject::connect(&view, &RefreshableListView::ScrollView_Changed, [&](QObject* sender) {
        EXPECT_EQ(sender, &view);
        ++changes;
    });
    view.verticalScrollBar()->setValue(50);
    // One change of the scroll value raises one signal, and it arrives within setValue, with no
    // events processed in between.
    EXPECT_EQ(changes, 1);
}

} // namespace
} // namespace Quorbel
