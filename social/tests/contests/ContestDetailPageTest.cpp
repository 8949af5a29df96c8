/*
 * Drives the contest detail page, and briefly the vote page, inside a running app whose service is
 * faked. Two plain tests check the rules parser and the size bands without a page; the others set
 * the fake's entry counts first, open the page on a contest, wait for its loads and then read its
 * widgets, models and the requests counted at the service. Answers arrive through the event loop,
 * so checks follow a wait for a condition or a short pump. Pictures and contests travel between
 * pages through named pipes, which outlast a page and are cleared where a test needs them empty.
 */
#include "social/contests/ContestDetailPage.h"

#include "api/lists/NetworkDataModel.h"
#include "api/users/SimpleUser.h"
#include "controls/cards/CardView.h"
#include "controls/tests/support/CardStackInput.h"
#include "controls/text/RichText.h"
#include "platform/ui/PageRegistry.h"
#include "home/tests/HomeTestDoubles.h"
#include "social/browser/PhotoBrowserPopup.h"
#include "social/contests/ContestPageParts.h"
#include "social/contests/ContestVotePage.h"
#include "social/contests/MySubmissionsDataModel.h"
#include "social/tests/contests/ContestPageFixture.h"
#include "social/tests/GoToTopExpectations.h"
#include "tests/support/MarkupShown.h"
#include "texts/AppResources.h"
#include "shell/window/SuspensionManager.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>

#include <functional>

namespace Quorbel {
namespace {

using Testing::FakeContests;
using Testing::PumpUntil;
using Rule = ContestDetailPage::RuleRun;

// Compares ParseRules with a table of texts and runs. Lines end at \n, \r\n or <br>, and the runs
// themselves carry no line end except for an empty line, which gives a LineBreak followed by a
// plain "\n".
TEST(ContestDetailRules, TheRulesTextBecomesRunsLineByLine)
{
    const Rule plainSeparator{Rule::Plain, QStringLiteral("\n")};
    const Rule lineBreak{Rule::LineBreak, {}};
    struct Case {
        const char* what;
        QString rules;
        QList<Rule> runs;
    };
    // A bold passage loses its outer spaces and gains one space after it: "<b>  bold part </b>"
    // becomes "bold part " and "<b>A</b>" becomes "A ". Plain text keeps its spaces, as "before "
    // shows. The empty text counts as one empty line, so it gives two runs rather than none.
    const QList<Case> cases{
        {"a line, an empty line, a line with a bold passage",
         QStringLiteral("First line\n\nbefore <b>  bold part </b>after"),
         {{Rule::Plain, "First line"},
          lineBreak,
          plainSeparator,
          // The words before a bold passage are part of the rule, so they are shown rather than dropped.
          {Rule::Plain, "before "},
          {Rule::Bold, "bold part "},
          {Rule::Plain, "after"}}},
        {"<br> lines follow each other without a break", QStringLiteral("one<br>two"),
         {{Rule::Plain, "one"}, {Rule::Plain, "two"}}},
        {"\\r\\n ends a line too", QStringLiteral("one\r\ntwo"), {{Rule::Plain, "one"}, {Rule::Plain, "two"}}},
        {"two passages on one line", QStringLiteral("<b>A</b>x<b>B</b>y"),
         {{Rule::Bold, "A "}, {Rule::Plain, "x"}, {Rule::Bold, "B "}, {Rule::Plain, "y"}}},
        {"an opening mark alone is plain text", QStringLiteral("<b>never closed"), {{Rule::Plain, "<b>never closed"}}},
        {"a part with two closing marks adds nothing", QStringLiteral("<b>a</b>b</b>c"), {}},
        {"no rules", QString(), {lineBreak, plainSeparator}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ContestDetailPage::ParseRules(c.rules), c.runs);
    }
}

// Checks the values on both sides of a band's edge, where a changed comparison would show first.
TEST(ContestDetailRules, SizesFollowTheWidthBands)
{
    // The positive widths agree with n columns of width / n - 5: 479 / 2 - 5 = 234.5, but 480 / 3
    // - 5 = 155, so the third column comes at 480. 1060 fits five columns and 1560 six. A grid
    // without a width yet gets 250.
    const QList<std::pair<double, double>> tiles{{0, 250},   {479, 234.5}, {480, 155},
                                                 {839, 274.666666}, {1060, 207}, {1560, 255}};
    for (const auto& [width, expected] : tiles)
        EXPECT_NEAR(ContestDetailPage::PhotoWidth(width), expected, 1e-4) << "grid " << width;
    EXPECT_EQ(ContestDetailPage::BannerHeight(639), 270);
    EXPECT_EQ(ContestDetailPage::BannerHeight(640), 360);
    // Side ads need a width above 1344 and no phone; 2000 on a phone still shows none.
    const QList<std::tuple<double, bool, bool>> ads{
        {1344, false, false}, {1345, false, true}, {2000, true, false}};
    for (const auto& [width, phone, visible] : ads)
        EXPECT_EQ(ContestPageParts::SideAdsVisible(width, phone), visible) << width << (phone ? " phone" : "");
}

class ContestDetailPageTest : public Testing::ContestPageFixture {
protected:
    static QStringList Ids(const ContestDetailPage::PhotoModel* model)
    {
        QStringList ids;
        for (const auto& photo : model->Items())
            ids << photo->id();
        return ids;
    }
    // Finds a tile by the photo id it carries as a property. Null means the grid has no such tile,
    // or not yet, so callers wait on it before they click.
    static QWidget* Entry(QWidget* grid, const QString& id)
    {
        for (QWidget* tile : grid->findChildren<QWidget*>(QStringLiteral("submissionItem")))
            if (tile->property("photoId").toString() == id)
                return tile;
        return nullptr;
    }
    // Looks the browser up anew on each call, because it is a child of the window that comes and
    // goes; null means none is open.
    PhotoBrowserPopup* Browser() const { return app->Window()->findChild<PhotoBrowserPopup*>(); }
    // Closes the browser and waits until it is gone.
    void CloseBrowser()
    {
        // QPointer turns null when the popup is destroyed, so the wait ends at its deletion and
        // not merely at Close(). Without an open browser it ends at once.
        const QPointer<PhotoBrowserPopup> browser = Browser();
        if (browser)
            browser->Close();
        PumpUntil([&] { return browser.isNull(); });
    }
    // Opens the page and waits for its rules to load, which most tests here need before they look
    // at anything. Null means that no page was opened; the outcome of the wait is not passed on.
    ContestDetailPage* OpenLoaded(const std::shared_ptr<ContestData>& contest)
    {
        ContestDetailPage* const page = Open<ContestDetailPage>(contest);
        // Rows are required as well as an idle model, since a model that has not started loading
        // is idle too.
        if (page)
            PumpUntil([&] { return page->lstRulesData() && !page->lstRulesData()->IsLoadRunning()
                                   && page->lstRulesData()->rowCount() > 0; });
        return page;
    }
};

// Of 25 entries the first ten are left out, so the list starts at past-e11 with 15 rows. With 9
// entries nothing is left out and it starts at past-e1.
TEST_F(ContestDetailPageTest, AnEndedContestLeavesOutTheWinnersOfItsFirstAnswerOnly)
{
    for (const auto& [entries, first, count] : QList<std::tuple<int, QString, int>>{{25, "past-e11", 15},
                                                                                   {9, "past-e1", 9}}) {
        SCOPED_TRACE(entries);
        // Set before the page opens, because the page's first load already uses it.
        contests.Entries = entries;
        ContestDetailPage* const page = OpenLoaded(Contest("past", ContestType::ended));
        ASSERT_TRUE(page);
        ASSERT_TRUE(PumpUntil([&] { return page->SubmissionData() && page->SubmissionData()->rowCount() > 0; }));
        // Lets further rows or tiles arrive, so that the counts below are final and not a state
        // halfway through loading.
        Testing::PumpShortly();
        const QStringList ids = Ids(page->SubmissionData());
        EXPECT_EQ(ids.size(), count);
        EXPECT_EQ(ids.value(0), first);
        EXPECT_TRUE(page->endedChallangesPanel->isVisible());
        EXPECT_FALSE(page->btnSubmit->isVisible());
        EXPECT_EQ(page->gridView->findChildren<QWidget*>(QStringLiteral("submissionItem")).size(), count);

        // A reload's answer is its first no more.
        const QString path = FakeContests::ShowPrefix + QStringLiteral("past.json");
        // Counting around the refresh proves that the rows checked next come from a new answer.
        const int asked = service.RequestCount(path);
        Testing::Settle(page->SubmissionData()->Refresh());
        ASSERT_EQ(service.RequestCount(path), asked + 1);
        // After the refresh the 25 entries are listed in full, the first ten included; the 9 stay
        // 9.
        EXPECT_EQ(page->SubmissionData()->rowCount(), entries > 9 ? entries : count);
        // Leaves the page so that the next round opens a new one, with a first answer of its own.
        Root()->GoBack();
        Testing::PumpShortly();
    }
}

TEST_F(ContestDetailPageTest, TheGoToTopButtonShowsWhileScrollingBackUpThroughThePage)
{
    contests.Entries = 25;
    ContestDetailPage* const page = OpenLoaded(Contest("past", ContestType::ended));
    ASSERT_TRUE(page);
    ASSERT_TRUE(PumpUntil([&] { return page->SubmissionData() && page->SubmissionData()->rowCount() > 0; }));
    // The button is a direct child of the scroll area, not of the scrolled content, so it stays in
    // place while the page moves. The cast gives null if that parent changes.
    auto* const scroll = qobject_cast<QAbstractScrollArea*>(page->BtnBorder->parentWidget());
    ASSERT_TRUE(scroll) << "the button floats over the page's scroll area";
    QScrollBar* const bar = scroll->verticalScrollBar();
    // The scroll range follows from the layout, which can come later than the rows; without a
    // range there would be nothing to scroll back up through.
    ASSERT_TRUE(PumpUntil([bar] { return bar->maximum() >= 6; })) << bar->maximum();
    Testing::ExpectGoToTopFollowsTheList(*scroll, *page->BtnBorder, *scroll);
}

// The contest's name and description are text: the description's markup
// shows as its characters with its #tag, @name and link live, and no label
// of the page draws markup.
TEST_F(ContestDetailPageTest, TheContestsTextsShowAsTextWithLiveTagsNamesAndLinks)
{
    // The texts are changed before the page opens, as it takes them from this object. The name
    // carries markup too, which the label check at the end covers.
    const std::shared_ptr<ContestData> contest = Contest("open", ContestType::accepting);
    contest->display_name = QStringLiteral("<b>Open</b> call");
    contest->desc = QStringLiteral("<i>Show</i> <font color=red>us</font> <script>alert(1)</script> "
                                   "#sea @bob https://example.test/rules");
    ContestDetailPage* const page = OpenLoaded(contest);
    ASSERT_TRUE(page);
    const RichText* const description = page->findChild<RichText*>(QStringLiteral("description"));
    ASSERT_TRUE(description) << "the description is the rich-text control";
    // Equal plain text means that the tags are shown as typed: had they been read as markup, "<i>"
    // and the script tag would be missing here.
    EXPECT_EQ(description->Document().toPlainText().trimmed().toStdString(), contest->desc.toStdString());
    QStringList links;
    for (const RichText::Inline& piece : description->Inlines())
        if (piece.kind == RichText::Inline::Kind::Link)
            links << piece.text.trimmed();
    EXPECT_EQ(links, (QStringList{"#sea", "@bob", "https://example.test/rules"}));
    EXPECT_EQ(Testing::LabelsRenderingMarkup(*page), QStringList());
}

TEST_F(ContestDetailPageTest, TheRulesShowTheContestKindsRulesOnceEvenWhenTheyLoadAgain)
{
    // Started before the page opens, so that the reading event looked for below has a session to
    // go into.
    StartAnalyticsSession();
    ContestDetailPage* const page = OpenLoaded(Contest("open", ContestType::accepting));
    ASSERT_TRUE(page);
    // Parsed from the fake's own text, so the test keeps up with a change to that text.
    const QList<Rule> expected = ContestDetailPage::ParseRules(contests.Rules);
    EXPECT_EQ(page->RuleRuns(), expected);
    EXPECT_TRUE(page->txtRule->text().contains(QStringLiteral("<b")));
    const int asked = service.RequestCount(FakeContests::RulesPath);
    Testing::Settle(page->lstRulesData()->Refresh());
    ASSERT_EQ(service.RequestCount(FakeContests::RulesPath), asked + 1);
    // Runs appended instead of replaced would show here as the expected list twice over.
    EXPECT_EQ(page->RuleRuns(), expected) << "a second answer replaces the runs";

    EXPECT_TRUE(page->txtRule->isHidden());
    // Marks the end of the event list, so that events from opening the page do not count.
    const qsizetype before = CrashlyticsManager::Instance().eventsList().size();
    QTest::mouseClick(page->txtShowRules, Qt::LeftButton);
    EXPECT_TRUE(page->txtRule->isVisible());
    EXPECT_EQ(page->txtShowRules->text(), *AppResources::GetString(QStringLiteral("challenges_hide_rules")));
    Testing::PumpShortly();
    EXPECT_TRUE(Events("contest_rules_read", before).isEmpty()) << "showing the rules is no reading yet";
    QTest::mouseClick(page->txtShowRules, Qt::LeftButton);
    EXPECT_TRUE(page->txtRule->isHidden());
    EXPECT_EQ(page->txtShowRules->text(), *AppResources::GetString(QStringLiteral("challenges_show_rules")));
    // The event belongs to hiding the rules: it is absent after the first click and comes after
    // the second.
    ASSERT_TRUE(PumpUntil([&] { return !Events("contest_rules_read", before).isEmpty(); }));
    // Gives a second event time to arrive, so that the count of one means something.
    Testing::PumpShortly();
    const QList<QJsonObject> read = Events("contest_rules_read", before);
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read.first().value("contest_name").toString(), QStringLiteral("open"));
}

// Accepted entries and those under review count towards the limit of three; rejected ones do not.
TEST_F(ContestDetailPageTest, OwnEntriesAreGroupedAndThreeThatCountUseUpTheEntries)
{
    struct Case {
        int accepted, reviewing, rejected;
        bool canEnter;
    };
    const QString noMore = *AppResources::GetString(QStringLiteral("challenges_no_more_submissions_left"));
    // 2 + 1 and 1 + 2 reach three and close the contest to new entries. 2 accepted with 3 rejected
    // make five entries, but just two count, so the button stays enabled.
    for (const Case& c : QList<Case>{{2, 1, 0, false}, {2, 0, 3, true}, {1, 2, 1, false}, {0, 0, 0, true}}) {
        SCOPED_TRACE(QStringLiteral("%1/%2/%3").arg(c.accepted).arg(c.reviewing).arg(c.rejected).toStdString());
        contests.OwnAccepted = c.accepted;
        contests.OwnReviewing = c.reviewing;
        contests.OwnRejected = c.rejected;
        ContestDetailPage* const page = OpenLoaded(Contest("open", ContestType::accepting));
        ASSERT_TRUE(page);
        ASSERT_TRUE(PumpUntil([&] { return page->MySubmissions() && !page->MySubmissions()->IsLoadRunning(); }));
        Testing::PumpShortly();
        EXPECT_EQ(page->AcceptedSubmissions().size(), c.accepted);
        EXPECT_EQ(page->ReviewingSubmissions().size(), c.reviewing);
        EXPECT_EQ(page->RejectedSubmissions().size(), c.rejected);
        EXPECT_TRUE(page->acceptedHeaderText().endsWith(QStringLiteral("(%1)").arg(c.accepted)));
        EXPECT_TRUE(page->reviewingHeaderText().endsWith(QStringLiteral("(%1)").arg(c.reviewing)));
        EXPECT_EQ(page->btnSubmit->isEnabled(), c.canEnter);
        // Compares two conditions, so the "no more" text must appear when the button is disabled
        // and must be absent when it is enabled.
        EXPECT_EQ(page->btnSubmit->text() == noMore, !c.canEnter);
        // The panel shows as soon as one group has an entry, while the rejected list depends on
        // its own count.
        const bool any = c.accepted + c.reviewing + c.rejected > 0;
        EXPECT_EQ(page->submitChalangesPanel->isVisible(), any);
        EXPECT_EQ(page->rejectedSubmissions->isVisible(), c.rejected > 0);
        Root()->GoBack();
        Testing::PumpShortly();
    }
}

TEST_F(ContestDetailPageTest, AnEntryIsUploadedToThisContestOnTheNextActivationAndTheOwnEntriesReload)
{
    const QString upload = Testing::FakePublishing::PhotoUploadPath;
    const QString own = FakeContests::ShowPrefix + QStringLiteral("open.json");
    ContestDetailPage* const page = OpenLoaded(Contest("open", ContestType::accepting));
    ASSERT_TRUE(page);
    ASSERT_TRUE(PumpUntil([&] { return page->MySubmissions() && !page->MySubmissions()->IsLoadRunning(); }));
    ASSERT_TRUE(page->btnSubmit->isVisible());

    // A picture in the shared pipe that this page did not ask for stays there.
    IO::Pipe<IO::WFile>(QStringLiteral("New submission")).Write(IO::WFile(picture));
    // Called directly in place of a real window activation. The page has not opened a chooser yet,
    // so it must leave the picture alone.
    page->OnActivate();
    Testing::PumpShortly();
    EXPECT_EQ(service.RequestCount(upload), 0);
    IO::Pipe<IO::WFile>(QStringLiteral("New submission")).Clear();

    // With sign-in refused the click asks the gate once and goes no further; the next click, with
    // sign-in granted, reaches the chooser.
    gate->Answer = false;
    QTest::mouseClick(page->btnSubmit, Qt::LeftButton);
    Testing::PumpShortly();
    EXPECT_EQ(gate->Asked, 1);
    EXPECT_TRUE(chooserPipes.isEmpty()) << "no sign-in, no chooser";

    gate->Answer = true;
    QTest::mouseClick(page->btnSubmit, Qt::LeftButton);
    Testing::PumpShortly();
    EXPECT_EQ(chooserPipes, QStringList{"New submission"});
    EXPECT_EQ(service.RequestCount(upload), 0) << "the picture waits for the page's activation";
    // Taken after the page's first load of the own entries, so the one request more is the reload
    // that follows the upload.
    const int ownBefore = service.RequestCount(own);
    page->OnActivate();
    ASSERT_TRUE(PumpUntil([&] { return service.RequestCount(upload) == 1; }));
    // The first part of the form carries the contest's name, which ties the picture to this
    // contest.
    EXPECT_TRUE(service.RequestsTo(upload).last().MultipartParts().first().Body == "open");
    ASSERT_TRUE(PumpUntil([&] { return service.RequestCount(own) == ownBefore + 1; }));
    // The upload takes the picture out of the pipe, and the further activation below finds nothing
    // to send.
    EXPECT_TRUE(IO::Pipe<IO::WFile>(QStringLiteral("New submission")).IsEmpty());
    page->OnActivate();
    Testing::PumpShortly();
    EXPECT_EQ(service.RequestCount(upload), 1) << "a picture is uploaded once";
}

// An entry the service takes is confirmed in its words and, kept there, is
// listed under review on the contest's page.
TEST_F(ContestDetailPageTest, AnEntryTakenIsConfirmedAndListedUnderReview)
{
    // The contest has no own entries at first, so the one that appears later can only be the one
    // sent here.
    ContestDetailPage* const page = OpenLoaded(Contest("open1", ContestType::accepting));
    ASSERT_TRUE(page);
    ASSERT_TRUE(PumpUntil([&] { return page->MySubmissions() && !page->MySubmissions()->IsLoadRunning(); }));
    EXPECT_TRUE(page->ReviewingSubmissions().isEmpty());
    gate->Answer = true;
    QTest::mouseClick(page->btnSubmit, Qt::LeftButton);
    Testing::PumpShortly();
    // The click just chooses the picture; this activation sends it. Left out, the wait below would
    // run its full time.
    page->OnActivate();
    ASSERT_TRUE(PumpUntil([&] { return page->ReviewingSubmissions().size() == 1; }));
    EXPECT_TRUE(Messages().contains(FakeContests::EntryMessage));
    EXPECT_TRUE(page->reviewingSubmissions->isVisible());
    EXPECT_EQ(page->reviewingHeaderText(), QStringLiteral("Submissions Under Review (1)"));
    ASSERT_EQ(contests.Sent(QStringLiteral("open1")).size(), 1);
    EXPECT_EQ(page->ReviewingSubmissions().first()->id(), QStringLiteral("open1-sent1"));
}

// Swiping, tapping the picture and tapping the author start with the same press on the card; the
// distance moved and the place pressed decide what happens.
TEST_F(ContestDetailPageTest, TheCardStackOpensTheBrowserAtItsPhotoAndTheAuthorTheProfileInThePagesFrame)
{
    // Stands in for the profile page and keeps the parameter it was opened with, so no real
    // profile has to load.
    Platform::PageRegistry::Register<Testing::RecordingPage>(QStringLiteral("ProfilePageNew"));
    const std::shared_ptr<ContestData> contest = Contest("open", ContestType::accepting);
    // The authors get different ids but the same name, so the id passed to the profile tells whose
    // link was followed.
    for (const auto& photo : *contest->photos) {
        auto author = std::make_shared<SimpleUser>();
        author->set_id(QStringLiteral("by-") + photo->id());
        author->set_username(QStringLiteral("artist"));
        photo->set_user(author);
    }
    ContestDetailPage* const page = OpenLoaded(contest);
    ASSERT_TRUE(page);
    CardView* const card = page->photoCard;
    ASSERT_TRUE(card->isVisible());
    // Looked up on each use, because after a swipe another card with its own link lies on top.
    const auto authorLink = [card] {
        return Testing::OnTopCardNamed<QPushButton>(*card, QStringLiteral("authorLink"));
    };
    ASSERT_TRUE(authorLink());

    // A drag that starts on the author's name swipes to the next photo.
    ASSERT_TRUE(Testing::PressMoveRelease(*card, Testing::OnTopCard(*card, authorLink()), card->width() / 2));
    // The wait is for the second photo, index 1; the browser and profile checks below build on
    // that position.
    ASSERT_TRUE(PumpUntil([&] { return card->CurrentItem() == contest->photos->at(1); }));
    EXPECT_EQ(Browser(), nullptr);
    EXPECT_EQ(Root()->Content(), page);

    // A tap on the picture opens the browser there, able to page through the
    // contest's photos.
    ASSERT_TRUE(Testing::PressMoveRelease(*card, card->viewport()->rect().center(), 0));
    // A release without movement counts as a tap. The browser must open on the photo swiped to,
    // not on the contest's first.
    ASSERT_TRUE(PumpUntil([&] { return Browser() != nullptr; }));
    EXPECT_EQ(Browser()->CurrentPhoto(), contest->photos->at(1));
    EXPECT_EQ(Browser()->CurrentIndex(), 1);
    CloseBrowser();

    ASSERT_TRUE(authorLink());
    ASSERT_TRUE(Testing::PressMoveRelease(*card, Testing::OnTopCard(*card, authorLink()), 0));
    ASSERT_TRUE(PumpUntil([] { return Root()->CurrentSourcePageType() == QLatin1String("ProfilePageNew"); }));
    auto* const profile = dynamic_cast<Testing::RecordingPage*>(Root()->Content());
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->parameter.toMap(), (QVariantMap{{"UserId", contest->photos->at(1)->user()->id()}}));
    // A browser opened by the same click could come late, so the loop runs on before its absence
    // is checked.
    Testing::PumpShortly();
    EXPECT_EQ(Browser(), nullptr) << "the author's click does not reach the card";

    // Back from the profile: the contest again, made anew, not the page
    // before it.
    Root()->GoBack();
    ContestDetailPage* again = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        // The cast stays null while the profile is still the frame's content, so the wait ends
        // when a detail page is back.
        again = qobject_cast<ContestDetailPage*>(Root()->Content());
        return again != nullptr;
    }));
    Testing::PumpShortly();
    // A restored page that failed to find its contest would leave again; being there after a pump
    // shows that it did not.
    EXPECT_EQ(Root()->Content(), again) << "it stays";
    ASSERT_TRUE(again->ContestDetail());
    EXPECT_EQ(again->ContestDetail()->name, contest->name);
}

TEST_F(ContestDetailPageTest, AnEntryOpensTheBrowserOverTheEntriesAndAnOwnEntryAlone)
{
    // With nine entries none is left out, so past-e3 is the third row and has index 2 in the
    // browser.
    contests.Entries = 9;
    ContestDetailPage* page = OpenLoaded(Contest("past", ContestType::ended));
    ASSERT_TRUE(page);
    ASSERT_TRUE(PumpUntil([&] { return page->SubmissionData() && page->SubmissionData()->rowCount() == 9; }));
    // Rows exist in the model before the grid has made their tiles, so the tile is awaited
    // separately.
    ASSERT_TRUE(PumpUntil([&] { return Entry(page->gridView, "past-e3") != nullptr; }));
    QTest::mouseClick(Entry(page->gridView, "past-e3"), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(PumpUntil([&] { return Browser() != nullptr; }));
    ASSERT_TRUE(Browser()->CurrentPhoto());
    EXPECT_EQ(Browser()->CurrentPhoto()->id(), QStringLiteral("past-e3"));
    EXPECT_EQ(Browser()->CurrentIndex(), 2) << "the browser pages through the entries";
    CloseBrowser();
    Root()->GoBack();
    Testing::PumpShortly();

    contests.OwnAccepted = 2;
    page = OpenLoaded(Contest("open", ContestType::accepting));
    ASSERT_TRUE(page);
    ASSERT_TRUE(PumpUntil([&] { return page->AcceptedSubmissions().size() == 2; }));
    // The second entry is used on purpose: in a browser over both it would have index 1, so index
    // 0 shows that it is alone.
    const QString second = page->AcceptedSubmissions().at(1)->id();
    ASSERT_TRUE(PumpUntil([&] { return Entry(page->acceptedSubmissions, second) != nullptr; }));
    QTest::mouseClick(Entry(page->acceptedSubmissions, second), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(PumpUntil([&] { return Browser() != nullptr; }));
    ASSERT_TRUE(Browser()->CurrentPhoto());
    EXPECT_EQ(Browser()->CurrentPhoto()->id(), second);
    EXPECT_EQ(Browser()->CurrentIndex(), 0) << "an own entry is shown alone";
    CloseBrowser();
}

// The system ended the run on a contest's page, its detail or its vote
// page: the next start shows that page on its contest, in its phase, though
// no pipe of the last run is left.
TEST_F(ContestDetailPageTest, ASessionEndedOnAContestsPageComesBackOnIt)
{
    // One row per page type: how to open it, and how to tell that it is back. "shown" gives null
    // until the page is visible, so it can serve as a wait condition.
    struct Case {
        const char* pageType;
        QString contest;
        ContestType phase;
        std::function<void(const std::shared_ptr<ContestData>&)> open;
        std::function<std::shared_ptr<ContestData>()> shown;
    } const cases[] = {
        {"ContestDetailPage", QStringLiteral("open1"), ContestType::accepting,
         [this](const auto& contest) { ASSERT_TRUE(OpenLoaded(contest)); },
         [] {
             const auto* page = qobject_cast<ContestDetailPage*>(Root()->Content());
             // The submit button must be visible too, which shows that the page came back in the
             // accepting phase.
             return page && page->isVisible() && page->btnSubmit->isVisible() ? page->ContestDetail() : nullptr;
         }},
        {"ContestVotePage", QStringLiteral("vote1"), ContestType::voting,
         [this](const auto& contest) { ASSERT_TRUE(Open<ContestVotePage>(contest)); },
         [] {
             const auto* page = qobject_cast<ContestVotePage*>(Root()->Content());
             return page && page->isVisible() ? page->ContestDetail() : nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pageType);
        c.open(Contest(c.contest, c.phase));
        // False stands for an end by the system, true further down for one by the user. The
        // session is saved before the app is destroyed, while there is still a page to save.
        app->SaveSession(false);
        app.reset();
        // A new run: the pipes of the last one are gone.
        ContestsPage::ContestDetailPipe().Clear();
        // The pipe's name is the page type, a space and the contest, such as "ContestDetailPage
        // open1". Left filled, it could supply the contest and hide a fault in the saved session.
        IO::Pipe<>(QString::fromLatin1(c.pageType) + u' ' + c.contest).Clear();
        Launch({ActivationKind::Launch, {}});
        ASSERT_TRUE(PumpUntil([&] { return c.shown() != nullptr; }));
        EXPECT_EQ(c.shown()->name, c.contest);
        // Name, phase and display name are compared, so a contest rebuilt from its name alone
        // would not pass.
        EXPECT_EQ(c.shown()->ContestType, c.phase);
        EXPECT_EQ(c.shown()->display_name, QStringLiteral("The %1 contest").arg(c.contest));
        // Ended by the user, and nothing left in memory: the next run
        // starts on the home page.
        app->SaveSession(true);
        // The session state is static and outlives the app object, so resetting the app does not
        // empty it.
        SuspensionManager::SessionState().clear();
        app.reset();
        Launch({ActivationKind::Launch, {}});
        // Also puts the next case on the same footing, starting from the home page and not from a
        // restored one.
        ASSERT_TRUE(PumpUntil([] { return qobject_cast<HomePage*>(Root()->Content()) != nullptr; }));
    }
}

TEST_F(ContestDetailPageTest, ARestoredPageWithoutItsContestGoesBack)
{
    // An empty pipe, and a parameter that names no pipe at all.
    for (const QVariantMap& parameters :
         {QVariantMap{{QStringLiteral("ContestDetail"), ContestsPage::ContestDetailPipe().Name()}}, QVariantMap{}}) {
        SCOPED_TRACE(parameters.isEmpty() ? "no pipe named" : "an empty pipe");
        // Navigating without a contest must not throw; the page leaves by itself and the home page
        // behind it shows again.
        EXPECT_NO_THROW(Root()->Navigate(QStringLiteral("ContestDetailPage"), parameters));
        ASSERT_TRUE(PumpUntil([] { return qobject_cast<HomePage*>(Root()->Content()) != nullptr; }));
    }
    // Checked after both rounds: a page without a contest must go back before it asks for any
    // rules.
    EXPECT_EQ(service.RequestCount(FakeContests::RulesPath), 0);
}

} // namespace
} // namespace Quorbel
