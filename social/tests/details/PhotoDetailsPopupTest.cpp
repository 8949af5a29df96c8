/*
 * Drives the photo details popup in the launched program against a fake service, checking what it
 * shows, which requests it sends and what it does when they fail. Tests give the fake its lists
 * and routes first, then open the popup on a photo made here and act on it by clicks and typed
 * keys. Answers arrive through the event loop, so a test pumps until the state it waits for has
 * come and only then compares. Messages reach the fixture's list instead of the screen, and tests
 * clear it before a step whose message they compare. Tests that open several popups in turn mostly
 * close each one, without animation, before the next.
 */
#include "social/details/PhotoDetailsPopup.h"

#include "api/answers/FailureText.h"
#include "api/records/community/CommentItem.h"
#include "api/records/community/Photo.h"
#include "api/records/community/StasheryItem.h"
#include "controls/network/NetworkErrorControl.h"
#include "controls/popups/ConfirmActionPopup.h"
#include "controls/text/RichText.h"
#include "core/pipes/Pipe.h"
#include "shell/window/AppModel.h"
#include "shell/popups/PopupFrame.h"
#include "social/collections/UserStasheryPage.h"
#include "social/profile/ProfilePageNew.h"
#include "social/details/CommentListModel.h"
#include "social/details/DetailsRowDelegate.h"
#include "social/details/ToStasheryControl.h"
#include "social/tests/details/DetailsTestSupport.h"
#include "social/tests/profile/ShownMessages.h"
#include "platform/ui/ButtonAccessibility.h"
#include "platform/ui/PageRegistry.h"
#include "platform/ui/TextFieldAccessibility.h"
#include "home/tests/HomeTestDoubles.h"
#include "shell/popups/PopupFrame.h"
#include "texts/AppResources.h"
#include "texts/TextDirection.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Testing::FakeAnswer;
using Testing::FakePhotoDetails;
using Testing::FakeRequest;
using Testing::PumpShell;
using Testing::PumpShellUntil;
using Testing::CloseShownMessages;
using Testing::ShownMessages;

// The request paths below spell this id out, as in "/photos/likes/show/p7.json", so changing it
// here means changing them as well.
const QString PhotoId = QStringLiteral("p7");

// The counts are what the photo claims, apart from what the fake service holds: a test may claim 2
// comments while the service has none. Passing std::nullopt leaves the comment count unknown. The
// collections test starts from the 4 set here and expects 5 after one add.
std::shared_ptr<Photo> DetailsPhoto(std::optional<int> comments = 0)
{
    auto photo = std::make_shared<Photo>();
    photo->set_mainId(PhotoId);
    photo->set_comments_count(comments);
    photo->set_likes_count(3);
    photo->set_streams_count(4);
    return photo;
}

class PhotoDetailsPopupTest : public Testing::DetailsFixture {
protected:
    // Gives back a guarded pointer, since a closed popup is deleted while tests still hold it. The
    // wait is an EXPECT because gtest's ASSERT macros need a function returning void; callers
    // therefore check the pointer or wait on the popup's content themselves.
    QPointer<PhotoDetailsPopup> Open(std::shared_ptr<Photo> photo, PhotoDetailTab tab)
    {
        QPointer<PhotoDetailsPopup> popup = PhotoDetailsPopup::Show(std::move(photo), tab);
        // The pointer is tested before isVisible because pumping runs events, and one of them
        // could delete the popup.
        EXPECT_TRUE(PumpShellUntil([&] { return popup && popup->isVisible(); }));
        return popup;
    }

    // The ids of the comments shown, top to bottom.
    static QStringList Shown(const PhotoDetailsPopup& popup)
    {
        QStringList ids;
        // There is no comments model until the Comments tab has been shown, and none after
        // closing; both read as an empty list.
        if (popup.CommentsModel())
            for (const auto& comment : popup.CommentsModel()->Items())
                ids << comment->id;
        return ids;
    }

    // Wants the load finished and the row count exact. The count alone could match while a load
    // still runs, and an idle loader alone could be one that has brought something else. Without
    // comment data it is false, so it can be polled right after opening.
    static bool CommentsSettled(const PhotoDetailsPopup& popup, int count)
    {
        return popup.CommentData() && !popup.CommentData()->IsLoadRunning() && Shown(popup).size() == count;
    }

    // A click on the shown comment's text, which opens its menu.
    static QMenu* TapComment(PhotoDetailsPopup& popup, int row)
    {
        // The row's place comes from the view and the text's place from the delegate, so the click
        // follows the layout instead of fixed coordinates. The rectangle is the left-to-right one,
        // so the helper fits only that direction.
        const QRect rect = popup.mainView->visualRect(popup.mainView->model()->index(row, 0));
        Click(popup.mainView->viewport(), DetailsRowDelegate::BodyRect(rect, Qt::LeftToRight).center());
        PumpShell();
        // Null tells the caller that the tap opened no menu, which is what the signed-out case
        // checks for.
        return popup.commentFlyout->isVisible() ? popup.commentFlyout : nullptr;
    }

    // A null menu fails the test here, but the ASSERT leaves only this helper and the calling test
    // goes on. The action is found by its geometry in the menu, so the menu must be open and laid
    // out.
    static void ClickMenu(QMenu* menu, QAction* action)
    {
        ASSERT_TRUE(menu);
        Click(menu, menu->actionGeometry(action).center());
        PumpShell();
    }

    // Sends the text key by key, so the box reacts after each character as it does to a user;
    // setText would give it the whole text in one change. Empty text just leaves the box cleared.
    static void Type(QLineEdit* box, const QString& text)
    {
        box->clear();
        QTest::keyClicks(box, text);
    }
};

// The content is 480 by 720 where the window has room and loses height, not width, where it has
// not: in a window 660 high it becomes 480 by 660.
TEST_F(PhotoDetailsPopupTest, FitsTheWindowAndOpensOnTheTabAsked)
{
    QWidget* const window = AppModel::CurrentModel().Window();
    window->resize(1920, 1080);
    PumpShell();
    const QPointer<PhotoDetailsPopup> popup = Open(DetailsPhoto(), PhotoDetailTab::RepostTab);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->Content()->size(), QSize(480, 720));
    // The window is never narrower than 960, so only its height bounds.
    window->resize(1000, 660);
    // The resize reaches the popup through events, so its size is read only after pumping.
    PumpShell(60);
    EXPECT_EQ(popup->Content()->size(), QSize(480, 660));

    // The asked tab has to agree in three places: its button is checked, its footer shows and the
    // list is on its model.
    EXPECT_TRUE(popup->rbRepost->isChecked());
    EXPECT_TRUE(popup->repostFooter->isVisible());
    EXPECT_EQ(popup->mainView->model(), popup->RepostsModel());

    // A tab number outside the four is kept and opens none.
    const QPointer<PhotoDetailsPopup> other = Open(DetailsPhoto(), static_cast<PhotoDetailTab>(7));
    ASSERT_TRUE(other);
    for (const QRadioButton* tab : {other->rbLike, other->rbComment, other->rbRepost, other->rbCollection})
        EXPECT_FALSE(tab->isChecked()) << tab->objectName().toStdString();
    // With no tab opened there is no list to show, so the view has no model at all, while the
    // number 7 is still reported as the selected tab.
    EXPECT_EQ(other->mainView->model(), nullptr);
    EXPECT_EQ(other->SelectedTab(), static_cast<PhotoDetailTab>(7));
}

// The tabs are one stop of the Tab key, as a tab bar is: Tab lands on the
// tab shown and on no other; the arrow keys go to the next tab and show it.
TEST_F(PhotoDetailsPopupTest, TabLandsOnTheTabShownAndTheArrowsGoFromTabToTab)
{
    // Named as the program names them: icon buttons by their tips, fields
    // by their hints.
    Platform::ButtonAccessibility::Install();
    Platform::TextFieldAccessibility::Install();
    const QPointer<PhotoDetailsPopup> popup = Open(DetailsPhoto(2), PhotoDetailTab::CommentTab);
    ASSERT_TRUE(popup);
    QWidget* const window = AppModel::CurrentModel().Window();
    window->activateWindow();
    // Qt gives keyboard focus only within the active window, so without this focusWidget() could
    // stay null and the Tab presses below would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // Presses Tab 30 times and gathers the widgets that took focus. The set folds repeats, so
    // going round more than once does no harm; the number has to stay above the count of stops, or
    // a later stop would be missed. With no focus yet the key goes to the window.
    const auto tabbed = [&] {
        QSet<QWidget*> reached;
        for (int press = 0; press < 30; ++press) {
            QWidget* const focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : window, Qt::Key_Tab);
            reached.insert(QApplication::focusWidget());
        }
        return reached;
    };
    // Each tab is compared with the one expected: for the Comments tab both sides are true, for
    // the other three both are false.
    const QSet<QWidget*> first = tabbed();
    for (QRadioButton* const tab : {popup->rbLike, popup->rbComment, popup->rbRepost, popup->rbCollection})
        EXPECT_EQ(first.contains(tab), tab == popup->rbComment) << tab->objectName().toStdString();

    // The round of Tab presses ended wherever the thirtieth landed, so focus is put back on the
    // Comments tab before the arrow key is tried.
    popup->rbComment->setFocus(Qt::TabFocusReason);
    // Right goes from Comments to Reposts, which must move the check mark, the focus and the
    // selected tab together.
    QTest::keyClick(popup->rbComment, Qt::Key_Right);
    EXPECT_TRUE(popup->rbRepost->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), popup->rbRepost);
    EXPECT_EQ(popup->SelectedTab(), PhotoDetailTab::RepostTab);
    // A second round shows that the single stop moved along with the selection and did not stay on
    // the tab shown first.
    const QSet<QWidget*> second = tabbed();
    EXPECT_TRUE(second.contains(popup->rbRepost));
    EXPECT_FALSE(second.contains(popup->rbComment));
    EXPECT_FALSE(second.contains(popup->rbLike));
    // Every stop has a name a reader says; the list is named by its tab.
    for (QWidget* const stop : first + second) {
        // The set can hold null, if focus was nowhere after a press; that counts as a stop without
        // a name and is reported as "none".
        QAccessibleInterface* const accessible = stop ? QAccessible::queryAccessibleInterface(stop) : nullptr;
        EXPECT_TRUE(accessible && !accessible->text(QAccessible::Name).trimmed().isEmpty())
            << (stop ? stop->metaObject()->className() + std::string(" ") + stop->objectName().toStdString() : "none");
    }
    // The list is one widget shared by the tabs, so its accessible name has to change with the
    // tab; it is now on Reposts.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(popup->mainView)->text(QAccessible::Name),
              AppResources::gen_reposts());
}

// A tab's model is made when the tab is first shown and kept from then on, so going back to it
// sends no second request.
TEST_F(PhotoDetailsPopupTest, EachTabMakesItsListOnceAndShowsOnlyItsFooter)
{
    details.SetLikers(PhotoId, 3);
    details.SetReposters(PhotoId, 2);
    details.SetPhotoCollections(PhotoId, 1);
    const QPointer<PhotoDetailsPopup> popup = Open(DetailsPhoto(2), PhotoDetailTab::LikeTab);
    ASSERT_TRUE(popup);
    // Only the Likes tab has been shown, so the other three have made nothing yet.
    EXPECT_EQ(popup->RepostsModel(), nullptr);
    EXPECT_EQ(popup->CommentData(), nullptr);
    EXPECT_EQ(popup->StasheryModel(), nullptr);

    struct Tab {
        QRadioButton* button;
        // A function and not a pointer, because most of these models do not exist when the table
        // is built; a pointer copied here would stay null.
        std::function<QAbstractItemModel*()> model;
        QWidget* footer;
        QString path;
        int rows;
    } const tabs[] = {
        {popup->rbLike, [&] { return popup->LikesModel(); }, popup->likeFooter, "/photos/likes/show/p7.json", 3},
        {popup->rbComment, [&] { return popup->CommentsModel(); }, popup->commentFooter,
         "/photos/comments/show/p7.json", 0},
        {popup->rbRepost, [&] { return popup->RepostsModel(); }, popup->repostFooter, "/photos/reposts/show/p7.json", 2},
        {popup->rbCollection, [&] { return popup->StasheryModel(); }, popup->collectionFooter,
         "/photos/streams/show/p7.json", 1},
    };
    // The first round makes the lists that are missing, the second has to find them again. Both
    // run the same checks, and the request counts after the loop tell whether anything was loaded
    // twice.
    for (int round = 0; round < 2; ++round) {
        for (const Tab& tab : tabs) {
            SCOPED_TRACE(tab.button->objectName().toStdString() + " round " + std::to_string(round));
            tab.button->click();
            QAbstractItemModel* const model = tab.model();
            ASSERT_NE(model, nullptr);
            EXPECT_EQ(popup->mainView->model(), model);
            // The row count is not enough for the Comments tab: 0 rows are expected there and 0
            // rows are present before an answer comes. Asking for a request as well makes the wait
            // mean something.
            ASSERT_TRUE(PumpShellUntil([&] { return model->rowCount() == tab.rows && service.RequestCount(tab.path) >= 1; }));
            for (const Tab& each : tabs)
                EXPECT_EQ(each.footer->isVisible(), &each == &tab) << each.footer->objectName().toStdString();
        }
    }
    // Gives a needless second request time to reach the service before the counts are compared
    // with exactly 1.
    PumpShell(100);
    for (const Tab& tab : tabs)
        EXPECT_EQ(service.RequestCount(tab.path), 1) << tab.path.toStdString();
}

// The service holds c0 to c24. The newest ten come first and each click puts older ones above
// them, until all 25 are shown and the button goes.
TEST_F(PhotoDetailsPopupTest, CommentsComeTenAtATimeOldestFirst)
{
    details.SetComments(PhotoId, 25);
    const QPointer<PhotoDetailsPopup> popup = Open(DetailsPhoto(25), PhotoDetailTab::CommentTab);
    ASSERT_TRUE(popup);
    for (const int count : {10, 20, 25}) {
        SCOPED_TRACE(count);
        // The first ten load by themselves on opening, so only the later counts need a click.
        if (count > 10)
            popup->loadMoreComments->click();
        ASSERT_TRUE(PumpShellUntil([&] { return CommentsSettled(*popup, count); }));
        // With 20 shown, i runs from 25 - 20 = 5 to 24, so the list must read c5 to c24 from top
        // to bottom.
        QStringList expected;
        for (int i = 25 - count; i < 25; ++i)
            expected << QStringLiteral("c%1").arg(i);
        EXPECT_EQ(Shown(*popup), expected);
        EXPECT_EQ(popup->loadMoreComments->isVisible(), count < 25);
    }
    // A photo whose comment count is unknown offers no more.
    const QPointer<PhotoDetailsPopup> unknown = Open(DetailsPhoto(std::nullopt), PhotoDetailTab::CommentTab);
    // The service still has 25 comments and the first ten still load. What is missing is a total
    // to compare them with, so the button stays hidden.
    ASSERT_TRUE(PumpShellUntil([&] { return CommentsSettled(*unknown, 10); }));
    EXPECT_FALSE(unknown->loadMoreComments->isVisible());
}

// What the user sent or deleted has to outlast a later page: the sent comment stays last and
// appears once, and the deleted one does not return.
TEST_F(PhotoDetailsPopupTest, SentAndDeletedCommentsKeepTheirPlaceWhenMoreLoad)
{
    details.SetComments(PhotoId, 25);
    const std::shared_ptr<Photo> photo = DetailsPhoto(25);
    // As the photo's owner the user may delete other people's comments, which c20 is.
    photo->set_user(Owner(FakePhotoDetails::MeId));
    const QPointer<PhotoDetailsPopup> popup = Open(photo, PhotoDetailTab::CommentTab);
    ASSERT_TRUE(popup);
    ASSERT_TRUE(PumpShellUntil([&] { return CommentsSettled(*popup, 10); }));

    Type(popup->txtComment, QStringLiteral("hello there"));
    popup->sendButton->click();
    // Ten loaded and one sent. The sent one is the newest, so it comes last, and the photo's own
    // count goes from 25 to 26.
    ASSERT_TRUE(PumpShellUntil([&] { return Shown(*popup).size() == 11; }));
    EXPECT_EQ(Shown(*popup).last(), "sent-0");
    EXPECT_EQ(photo->comments_count(), 26);
    EXPECT_TRUE(popup->txtComment->text().isEmpty());
    EXPECT_EQ(service.LastRequest().FormField("text"), "hello there");

    // The ten loaded are c15 to c24, so c20 is looked up by id and found at row 5, in the visible
    // order that the tap needs.
    const int c20 = static_cast<int>(Shown(*popup).indexOf("c20"));
    ClickMenu(TapComment(*popup, c20), popup->deleteItem);
    // The delete asks first. Its question is the topmost layer, and the removal is checked after
    // the confirm button is clicked.
    auto* confirm = qobject_cast<ConfirmActionPopup*>(launched.Presenter().TopElement());
    ASSERT_TRUE(confirm);
    confirm->btnConfirm->click();
    ASSERT_TRUE(PumpShellUntil([&] { return !Shown(*popup).contains("c20"); }));
    EXPECT_EQ(photo->comments_count(), 25);
    EXPECT_EQ(service.LastRequest().FormField("comment_id"), "c20");

    popup->loadMoreComments->click();
    // After one sent and one deleted there are 10 rows, so more than 11 can only mean that the
    // next page has been put in.
    ASSERT_TRUE(PumpShellUntil([&] { return !popup->CommentData()->IsLoadRunning() && Shown(*popup).size() > 11; }));
    const QStringList shown = Shown(*popup);
    EXPECT_EQ(shown.count("sent-0"), 1);
    EXPECT_EQ(shown.last(), "sent-0");
    EXPECT_FALSE(shown.contains("c20"));
}

// A removal the service refuses says why; one of a comment the service no
// longer holds says so and lets the row go, as the comment is gone.
TEST_F(PhotoDetailsPopupTest, ARefusedDeleteSaysWhyAndOneOfACommentGoneAlreadyLetsItGo)
{
    const QString removePath = QStringLiteral("/photos/comments/remove/p7.json");
    struct Case {
        const char* name;
        std::optional<FakeAnswer> answer; // none: the fake's own, for a comment it no longer holds
        QString message;
        bool rowGone;
    } const cases[] = {
        {"gone already", std::nullopt, QStringLiteral("This comment was removed already."), true},
        {"refused", FakeAnswer::Json({{"status", "error"}, {"reason", "spam"}}, 400), FailureText::ServiceRefused(),
         false},
        {"failed", FakeAnswer::Json({{"status", "error"}}, 500), FailureText::ServiceFailed(), false},
    };
    // The case that uses the fake's own answer comes first. The others put a route over the remove
    // path, and nothing in the loop takes it back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass starts from three comments again, since the pass before may have emptied the
        // service.
        details.SetComments(PhotoId, 3);
        const std::shared_ptr<Photo> photo = DetailsPhoto(3);
        photo->set_user(Owner(FakePhotoDetails::MeId));
        const QPointer<PhotoDetailsPopup> popup = Open(photo, PhotoDetailTab::CommentTab);
        ASSERT_TRUE(PumpShellUntil([&] { return CommentsSettled(*popup, 3); }));
        // The failure is prepared only after the popup shows its three comments. Emptying the
        // service at this point leaves c1 on the screen but no longer on the service, which is the
        // case to be tested.
        if (c.answer)
            service.Route("POST", removePath, [answer = *c.answer](const FakeRequest&) { return answer; });
        else
            details.SetComments(PhotoId, 0);
        messages.clear();
        ClickMenu(TapComment(*popup, static_cast<int>(Shown(*popup).indexOf("c1"))), popup->deleteItem);
        auto* confirm = qobject_cast<ConfirmActionPopup*>(launched.Presenter().TopElement());
        ASSERT_TRUE(confirm);
        confirm->btnConfirm->click();
        ASSERT_TRUE(PumpShellUntil([&] { return !messages.isEmpty(); }));
        EXPECT_EQ(messages, QStringList{c.message});
        EXPECT_EQ(Shown(*popup).contains("c1"), !c.rowGone);
        // The photo's count follows the row: 3 becomes 2 when the row goes and stays 3 when the
        // comment is kept.
        EXPECT_EQ(photo->comments_count(), c.rowGone ? 2 : 3);
        // Closed without animation so that this popup is out of the way before the next pass looks
        // for its own question on the topmost layer.
        popup->closeWithoutAnimation = true;
        popup->Close();
        PumpShell();
    }
}

// Whatever stops a comment, blank text, a refusal or no answer, exactly one message says so, the
// typed words stay, the photo's count stays 0 and sending is possible again.
TEST_F(PhotoDetailsPopupTest, RefusedCommentsSaySoAndKeepTheText)
{
    const std::shared_ptr<Photo> photo = DetailsPhoto(0);
    // The fixture gives this owner the username "owner", which is the name the blocked message
    // shows as "@owner".
    photo->set_user(Owner(QStringLiteral("u-owner")));
    const QPointer<PhotoDetailsPopup> popup = Open(photo, PhotoDetailTab::CommentTab);
    ASSERT_TRUE(popup);
    const QString addPath = QStringLiteral("/photos/comments/add/p7.json");

    struct Case {
        const char* name;
        QString text;
        // None for the blank text, which must be stopped before a request is made, so no route is
        // needed.
        std::optional<FakeAnswer> answer;
        QString message;
        int requests;
    } const cases[] = {
        {"blank", QStringLiteral("   "), std::nullopt, "Comment field cannot be empty.", 0},
        {"blocked", QStringLiteral("hi"),
         FakeAnswer::Json({{"status", "error"}, {"reason", "user_action_blocked"}}), "@owner blocked you.", 1},
        {"refused", QStringLiteral("hi"), FakeAnswer::Json({{"status", "error"}, {"reason", "spam"}}),
         "Something went wrong.", 1},
        // Looked for on the photo once the answer did not come, and not there.
        {"no answer", QStringLiteral("hi"), FakeAnswer::Stall(), AppResources::comment_not_posted_after_check(), 1},
    };
    // The service counts requests over the whole test, so the expected number is a running total:
    // 0 after the blank case, then 1, 2 and 3.
    int sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.answer)
            service.Route("POST", addPath, [answer = *c.answer](const FakeRequest&) { return answer; });
        messages.clear();
        Type(popup->txtComment, c.text);
        popup->sendButton->click();
        // Waits longer than usual because the stalled request has to run out, and the photo's
        // comments are then read, before the message comes.
        ASSERT_TRUE(PumpShellUntil([&] { return !messages.isEmpty(); }, 4000));
        EXPECT_EQ(messages, QStringList{c.message});
        sent += c.requests;
        EXPECT_EQ(service.RequestCount(addPath), sent);
        EXPECT_EQ(photo->comments_count(), 0);
        EXPECT_EQ(popup->txtComment->text(), c.text);
        EXPECT_TRUE(popup->CanSendComment());
    }
}

// Suggestions match the start of a name with its case, and go by the last @ in the text, not the
// first.
TEST_F(PhotoDetailsPopupTest, MentionsFollowTheLastAtAndCaseCounts)
{
    details.SetFollowings({"ann", "anna", "Andy", "bob"});
    const QPointer<PhotoDetailsPopup> popup = Open(DetailsPhoto(), PhotoDetailTab::CommentTab);
    ASSERT_TRUE(popup);
    // The names come from the service, so nothing can be suggested until all four have arrived;
    // typing earlier would test an empty list.
    ASSERT_TRUE(PumpShellUntil([&] { return popup->SuggestedUsersModel() && popup->SuggestedUsersModel()->rowCount() == 4; }));
    EXPECT_EQ(service.RequestsTo("/following/show/me.json").last().QueryValue("limit"), "-1");

    // A hidden list counts as no suggestions, whatever items it may still hold. The names carry
    // direction marks on the screen, which are taken off before comparing.
    const auto suggested = [&] {
        QStringList names;
        if (popup->suggestedUsers->isVisible())
            for (int i = 0; i < popup->suggestedUsers->count(); ++i)
                names << TextDirection::WithoutIsolates(popup->suggestedUsers->item(i)->text());
        return names;
    };
    // "@an" finds ann and anna but not Andy, "@An" finds only Andy, and a bare "@" offers all four
    // in the service's order. In "hi @ann and @bo" the first mention is finished, so only bob is
    // offered.
    struct Case {
        QString typed;
        QStringList shown;
    } const cases[] = {
        {"hi @an", {"@ann", "@anna"}},
        {"@", {"@ann", "@anna", "@Andy", "@bob"}},
        {"@An", {"@Andy"}},
        {"hi @ann and @bo", {"@bob"}},
        {"@zz", {}},
        {"no mention", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        Type(popup->txtComment, c.typed);
        EXPECT_EQ(suggested(), c.shown);
    }

    // Picking one completes the word being typed and keeps what follows it.
    popup->txtComment->setText(QStringLiteral("hi @an see this"));
    // The word being completed ends at the space, so "an" is looked for and not "an see this".
    ASSERT_EQ(suggested(), (QStringList{"@ann", "@anna"}));
    QListWidget* const list = popup->suggestedUsers;
    // Item 1 is "@anna". It replaces "@an" alone, the words behind it stay, and the list closes.
    Click(list->viewport(), list->visualItemRect(list->item(1)).center());
    PumpShell();
    EXPECT_EQ(popup->txtComment->text(), "hi @anna see this");
    EXPECT_FALSE(list->isVisible());
}

// Delete is offered to the comment's author and to the photo's owner. Copy takes the address out
// of a complete picture tag and otherwise takes the text as it stands, and reply puts the author's
// name into the box.
TEST_F(PhotoDetailsPopupTest, TheCommentMenuRepliesCopiesAndOffersDeleteToOwners)
{
    details.SetComments(PhotoId, 3); // by user0, user1, user2
    details.AddComment(PhotoId, "mine", "[img]http://127.0.0.1:9/u.png[/img]",
                       FakePhotoDetails::User(FakePhotoDetails::MeId, FakePhotoDetails::MeName));
    // The tag is never closed, so this is not a picture comment and the text must be copied
    // unchanged.
    details.AddComment(PhotoId, "half", "[img]u", FakePhotoDetails::User("u-user1", "user1"));
    // Of the four, "mine" is deletable because the user wrote it and the third because the user
    // owns the photo. In the first and last neither holds.
    struct Case {
        QString owner;
        QString comment;
        bool deletable;
        QString copied;
    } const cases[] = {
        {"u-other", "c1", false, "comment 1"},
        {"u-other", "mine", true, "http://127.0.0.1:9/u.png"},
        {FakePhotoDetails::MeId, "c1", true, "comment 1"},
        {"u-other", "half", false, "[img]u"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.owner + " " + c.comment).toStdString());
        // The three made comments and the two added ones make the 5 that are waited for below.
        const std::shared_ptr<Photo> photo = DetailsPhoto(5);
        photo->set_user(Owner(c.owner));
        const QPointer<PhotoDetailsPopup> popup = Open(photo, PhotoDetailTab::CommentTab);
        ASSERT_TRUE(PumpShellUntil([&] { return CommentsSettled(*popup, 5); }));
        const int row = static_cast<int>(Shown(*popup).indexOf(c.comment));
        QMenu* const menu = TapComment(*popup, row);
        ASSERT_TRUE(menu);
        EXPECT_EQ(popup->deleteItem->isVisible(), c.deletable);
        ClickMenu(menu, popup->copyItem);
        EXPECT_EQ(QApplication::clipboard()->text(), c.copied);

        // Choosing Copy closed the menu, so the comment is tapped again for the reply. It is c1 in
        // every pass, by user1, and the trailing space lets the user type on after the name.
        ClickMenu(TapComment(*popup, Shown(*popup).indexOf("c1")), popup->replayItem);
        PumpShell();
        EXPECT_EQ(popup->txtComment->text(), "@user1 ");
        popup->closeWithoutAnimation = true;
        popup->Close();
        PumpShell();
    }

    // Without a signed-in user a tap opens nothing.
    signedIn.reset();
    const QPointer<PhotoDetailsPopup> popup = Open(DetailsPhoto(5), PhotoDetailTab::CommentTab);
    ASSERT_TRUE(PumpShellUntil([&] { return CommentsSettled(*popup, 5); }));
    // The comments themselves still load and show without a user; only the menu is withheld.
    EXPECT_EQ(TapComment(*popup, 0), nullptr);
}

// A picture tag counts only with a web address. Local files, ftp and bare paths must not be
// fetched because somebody wrote them into a comment.
TEST_F(PhotoDetailsPopupTest, PictureCommentsLoadOnlyFromTheWeb)
{
    // The picture itself does not matter, only that it is asked for, so the route answers 404.
    service.Route("GET", "/pictures/ok.png", [](const FakeRequest&) { return FakeAnswer::Raw("x", 404); });
    const QString web = service.Url("/pictures/ok.png").toString();
    details.AddComment(PhotoId, "web", "[img]" + web + "[/img]", FakePhotoDetails::User("u-a", "a"));
    details.AddComment(PhotoId, "file", "[img]file:///etc/hostname[/img]", FakePhotoDetails::User("u-b", "b"));
    const QPointer<PhotoDetailsPopup> popup = Open(DetailsPhoto(2), PhotoDetailTab::CommentTab);
    ASSERT_TRUE(PumpShellUntil([&] { return CommentsSettled(*popup, 2); }));
    // Paints the rows now instead of waiting for the window to do so, as the picture request is
    // expected from rows that are drawn.
    popup->mainView->viewport()->grab();
    EXPECT_TRUE(PumpShellUntil([&] { return service.RequestCount("/pictures/ok.png") == 1; }));

    struct Case {
        QString text;
        bool shown;
    } const cases[] = {
        {"[img]" + web + "[/img]", true},       {"[img]https://127.0.0.1/a.png[/img]", true},
        {"[img]file:///etc/hostname[/img]", false}, {"[img]ftp://127.0.0.1/a.png[/img]", false},
        {"[img]/etc/hostname[/img]", false},    {"plain text", false},
    };
    // The rule depends on the comment's text alone, so it is checked without a row or a popup.
    for (const Case& c : cases) {
        CommentItem comment;
        comment.text = c.text;
        EXPECT_EQ(DetailsRowDelegate::ShowsPicture(comment), c.shown) << c.text.toStdString();
    }
}

// A collection of the list opens its page in a popup frame, which the session
// saves while it is open: the collection and its owner travel by pipe name,
// since the frame's saved state keeps plain values only.
TEST_F(PhotoDetailsPopupTest, ACollectionOpensItsPageWithItsOwnerAndTheFrameStateSaves)
{
    // The frame finds pages by their registered type, so this has to come before the tap that
    // opens one.
    UserStasheryPage::RegisterPageType();
    details.SetPhotoCollections(PhotoId, 2);
    const QPointer<PhotoDetailsPopup> popup = Open(DetailsPhoto(), PhotoDetailTab::CollectionTab);
    ASSERT_TRUE(popup);
    ASSERT_TRUE(PumpShellUntil([&] { return popup->StasheryModel() && popup->StasheryModel()->rowCount() == 2; }));
    // The second row is tapped, so that a page which took the first collection whatever was tapped
    // would fail: row 1 is "s1", owned by "u-owner1".
    Click(popup->mainView->viewport(), popup->mainView->visualRect(popup->StasheryModel()->index(1, 0)).center());

    // Finds an open frame that holds the collection page, or a pair of nulls. Frames with other
    // content, or no longer open, are passed over.
    const auto shown = [&]() -> std::pair<PopupFrame*, UserStasheryPage*> {
        for (PopupFrame* frame : launched.app->Window()->findChildren<PopupFrame*>())
            if (auto* page = qobject_cast<UserStasheryPage*>(frame->Content()); page && frame->IsOpen())
                return {frame, page};
        return {nullptr, nullptr};
    };
    ASSERT_TRUE(PumpShellUntil([&] { return shown().second != nullptr; }));
    // A page that received nothing goes back at once, closing its frame.
    PumpShell(200);
    // Looked up again after the pumping, since a page that went back in that time would have left
    // the earlier result useless.
    const auto [frame, page] = shown();
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->CollectionItem());
    EXPECT_EQ(page->CollectionItem()->id(), "s1");
    ASSERT_TRUE(page->UserInfo());
    EXPECT_EQ(page->UserInfo()->id(), "u-owner1");
    // Saving would throw if the collection or its owner were handed over as the navigation
    // parameter, as neither is a plain value.
    EXPECT_NO_THROW(frame->GetNavigationState());
    frame->Close();
}

// A row of the likes is the person: a tap on its middle, beside the name and
// away from Follow, opens their profile as a tap on the name does.
TEST_F(PhotoDetailsPopupTest, ATapOnAPersonsRowAwayFromFollowOpensTheirProfile)
{
    ProfilePageNew::RegisterPageType();
    details.SetLikers(PhotoId, 2);
    const QPointer<PhotoDetailsPopup> popup = Open(DetailsPhoto(2), PhotoDetailTab::LikeTab);
    ASSERT_TRUE(popup);
    ASSERT_TRUE(PumpShellUntil([&] { return popup->LikesModel() && popup->LikesModel()->rowCount() == 2; }));
    const QRect row = popup->mainView->visualRect(popup->LikesModel()->index(0, 0));
    const QPoint middle = row.center();
    // Makes sure the point is a free part of the row. If a layout change put the name or the
    // button there, the tap below would show nothing about the row itself.
    ASSERT_FALSE(DetailsRowDelegate::NameRect(row, Qt::LeftToRight).contains(middle));
    ASSERT_FALSE(DetailsRowDelegate::FollowRect(row, Qt::LeftToRight).contains(middle));
    Click(popup->mainView->viewport(), middle);
    // The frame must be open as well as hold the page, so one that is closing does not count.
    const auto shown = [&]() -> ProfilePageNew* {
        for (PopupFrame* frame : launched.app->Window()->findChildren<PopupFrame*>())
            if (auto* page = qobject_cast<ProfilePageNew*>(frame->Content()); page && frame->IsOpen())
                return page;
        return nullptr;
    };
    EXPECT_TRUE(PumpShellUntil([&] { return shown() != nullptr; }));
}

// Another user's comment is text: its markup shows as the characters it is,
// its #tag, @name and link are live, and a tap on the #tag opens the tag's
// page rather than the comment's menu.
TEST_F(PhotoDetailsPopupTest, ACommentIsTextWithLiveTagsNamesAndLinks)
{
    Platform::PageRegistry::Register<Testing::RecordingPage>(QStringLiteral("HashtagPage"));
    const QString text = QStringLiteral("<b>bold</b> <font color=red>red</font> <script>alert(1)</script> "
                                        "#sea @bob https://example.test/a");
    details.AddComment(PhotoId, "html", text, FakePhotoDetails::User("u-a", "a"));
    const QPointer<PhotoDetailsPopup> popup = Open(DetailsPhoto(1), PhotoDetailTab::CommentTab);
    ASSERT_TRUE(PumpShellUntil([&] { return CommentsSettled(*popup, 1); }));
    auto* const rows = dynamic_cast<DetailsRowDelegate*>(popup->mainView->itemDelegate());
    ASSERT_TRUE(rows);
    const std::shared_ptr<CommentItem> comment = popup->CommentsModel()->Items().first();
    // The delegate's own layout of this comment, the one used for the row. The comment is the only
    // one in the list, so no other row's text takes its place while it is examined.
    const RichText& shown = rows->CommentText(*comment);
    // Each word is laid out with the space after it.
    EXPECT_EQ(shown.Document().toPlainText().trimmed().toStdString(), text.toStdString());
    // A link piece carries the space after the word, hence the trim. The markup words must not be
    // among the links.
    QStringList links;
    for (const RichText::Inline& piece : shown.Inlines())
        if (piece.kind == RichText::Inline::Kind::Link)
            links << piece.text.trimmed();
    EXPECT_EQ(links, (QStringList{"#sea", "@bob", "https://example.test/a"}));
    // The row is as tall as the text drawn in it.
    const QRect row = popup->mainView->visualRect(popup->mainView->model()->index(0, 0));
    // If the row were lower than the text needs at this width, the last lines would be cut off.
    EXPECT_GE(DetailsRowDelegate::BodyRect(row, Qt::LeftToRight).height(), shown.heightForWidth(shown.width()));

    // Where "#sea" is drawn in the row: its place in the text's layout.
    const QTextCursor found = shown.Document().find(QStringLiteral("#sea"));
    ASSERT_FALSE(found.isNull());
    const QTextBlock block = found.block();
    // Text layouts count from the start of their block, not of the document. Here the text is one
    // block and the markup before the tag is 65 characters long, so the result is 65.
    const int inBlock = found.selectionStart() - block.position();
    // The comment may wrap, so the line that holds the tag is asked for instead of taking the
    // first.
    const QTextLine line = block.layout()->lineForTextPosition(inBlock);
    // Six pixels in from the tag's left edge and half way down its line, so that rounding to whole
    // pixels cannot put the point outside the word.
    const QPointF inText(line.cursorToX(inBlock) + 6, line.y() + line.height() / 2);
    // Text coordinates start at the corner of the body rectangle; adding that corner turns the
    // point into the viewport coordinates a click needs.
    const QPoint at = DetailsRowDelegate::BodyRect(row, Qt::LeftToRight).topLeft() + inText.toPoint();
    // The delegate answers the piece as it is laid out, with its trailing space. Checking it
    // before the click tells a wrong point from a tap that does nothing.
    EXPECT_EQ(rows->CommentLinkAt(popup->mainView->model()->index(0, 0), row, at), QStringLiteral("#sea "));
    Click(popup->mainView->viewport(), at);
    // Lists all frames on the tag page, not just the first, because the number of them is what is
    // checked.
    const auto tagPages = [&] {
        QList<PopupFrame*> found;
        for (PopupFrame* frame : launched.app->Window()->findChildren<PopupFrame*>())
            if (frame->CurrentSourcePageType() == QLatin1String("HashtagPage"))
                found << frame;
        return found;
    };
    ASSERT_TRUE(PumpShellUntil([&] { return !tagPages().isEmpty(); }));
    // One more round of events gives a second page the chance to appear before the frames are
    // counted.
    PumpShell();
    // One tap, one page: the popup, while it listens to the whole
    // application, sees the viewport's release a second time.
    EXPECT_EQ(tagPages().size(), 1);
    EXPECT_FALSE(popup->commentFlyout->isVisible()) << "the tag's tap is not the comment's";
    for (PopupFrame* frame : tagPages())
        frame->Close();
    PumpShell();
}

// Collections that are read-only or already hold the photo are not offered, so of the four "ok"
// and "ok2" remain. A successful add raises the count, reads the photo's collections again and
// takes the used one off the offer.
TEST_F(PhotoDetailsPopupTest, CollectionsOfferOnlyWritableOnesAndCountTheAdd)
{
    using json = nlohmann::json;
    details.SetUserCollections(json::array({
        {{"id", "ro"}, {"title", "Read only"}, {"readonly", true}},
        {{"id", "has"}, {"title", "Holds it"}, {"photos", json::array({{{"id", "p7"}}})}},
        {{"id", "ok"}, {"title", "Open"}, {"photos_count", 2}},
        {{"id", "ok2"}, {"title", "Open too"}},
    }));
    const std::shared_ptr<Photo> photo = DetailsPhoto();
    const QPointer<PhotoDetailsPopup> popup = Open(photo, PhotoDetailTab::CollectionTab);
    ASSERT_TRUE(popup);

    // Two taps before the collections arrive open one control.
    popup->collectionFooter->click();
    popup->collectionFooter->click();
    // The open control (a closing one is on its way out; the success
    // message may lie above it).
    const auto control = [&]() -> ToStasheryControl* {
        for (ToStasheryControl* each : launched.app->Window()->findChildren<ToStasheryControl*>())
            if (each->IsOpen() && !each->IsClosing())
                return each;
        return nullptr;
    };
    // A control that is going is gone once its close has been told (the
    // details take a new one only then).
    const auto noControl = [&] { return launched.app->Window()->findChildren<ToStasheryControl*>().isEmpty(); };
    ASSERT_TRUE(PumpShellUntil([&] { return control() != nullptr; }));
    PumpShell(100);
    // Two clicks on the footer, one request: the second click must notice that the first is still
    // waiting for its answer.
    EXPECT_EQ(service.RequestCount("/users/streams/show/me.json"), 1);
    // A second control would have added a layer of its own, so the count shows that just one was
    // opened.
    EXPECT_EQ(launched.Presenter().LayerCount(), 3);
    QStringList offered;
    for (const auto& collection : *control()->StasheryItems())
        offered << collection->id();
    EXPECT_EQ(offered, (QStringList{"ok", "ok2"}));
    EXPECT_EQ(control()->collectionsView->count(), 2);

    // A refused add counts nothing and the control stays.
    service.Route("POST", "/streams/photos/add/ok2.json",
                  [](const FakeRequest&) { return FakeAnswer::Json({{"status", "error"}, {"reason", "x"}}); });
    QListWidget* view = control()->collectionsView;
    // Item 1 is "ok2", the one with the refusing route. It must still be on offer at the end, as
    // nothing was added to it.
    Click(view->viewport(), view->visualItemRect(view->item(1)).center());
    ASSERT_TRUE(PumpShellUntil([&] { return !messages.isEmpty(); }));
    EXPECT_EQ(messages, QStringList{"Something went wrong."});
    EXPECT_EQ(photo->streams_count(), 4);

    // Taken before the add, so that the wait below sees a new reading of the photo's collections
    // and not the one from opening the tab.
    const int holding = service.RequestCount("/photos/streams/show/p7.json");
    Click(view->viewport(), view->visualItemRect(view->item(0)).center());
    // The photo starts at 4, the refused add left it there, and this one makes it 5. The tab's
    // label has to show the same number.
    ASSERT_TRUE(PumpShellUntil([&] { return photo->streams_count() == 5; }));
    EXPECT_EQ(service.RequestsTo("/streams/photos/add/ok.json").last().FormField("photo_id"), "p7");
    EXPECT_TRUE(PumpShellUntil([&] { return service.RequestCount("/photos/streams/show/p7.json") > holding; }));
    EXPECT_TRUE(popup->rbCollection->text().endsWith(" 5"));

    // The next opening offers what is left: "ok" holds the photo now.
    ASSERT_TRUE(PumpShellUntil([&] { return noControl(); }, 3000));
    popup->collectionFooter->click();
    ASSERT_TRUE(PumpShellUntil([&] { return control() != nullptr; }));
    ASSERT_EQ(control()->StasheryItems()->size(), 1);
    EXPECT_EQ(control()->StasheryItems()->at(0)->id(), "ok2");
    // Still the single request from the first opening: the popup keeps the collections it read and
    // leaves out the one just used.
    EXPECT_EQ(service.RequestCount("/users/streams/show/me.json"), 1);
}

// A dropped connection puts an error with a retry button in the list's place, and the tab's footer
// stays. Retry loads the same list again, without the popup being reopened.
TEST_F(PhotoDetailsPopupTest, AnUnreachableServiceShowsTheTabsErrorWithRetry)
{
    const std::shared_ptr<Photo> photo = DetailsPhoto(3);
    service.RoutePrefix("GET", "/photos/likes/show/", [](const FakeRequest&) { return FakeAnswer::Drop(); });
    const QPointer<PhotoDetailsPopup> popup = Open(photo, PhotoDetailTab::LikeTab);
    ASSERT_TRUE(popup);
    ASSERT_TRUE(PumpShellUntil([&] { return popup->listError->isVisible(); }, 4000));
    EXPECT_TRUE(popup->listError->RetryButton->isVisible());
    EXPECT_TRUE(popup->likeFooter->isVisible());

    details.SetLikers(PhotoId, 2);
    // The same prefix now answers with one person, so the single row after Retry can only come
    // from a new request.
    service.RoutePrefix("GET", "/photos/likes/show/", [&](const FakeRequest&) {
        return FakeAnswer::Json({{"status", "success"}, {"response", nlohmann::json::array({FakePhotoDetails::User("u-x", "x")})}});
    });
    popup->listError->RetryButton->click();
    EXPECT_TRUE(PumpShellUntil([&] { return popup->LikesModel()->rowCount() == 1; }, 4000));

    // The actions of an unreachable service say so.
    service.RoutePrefix("POST", "/photos/comments/add/", [](const FakeRequest&) { return FakeAnswer::Drop(); });
    popup->rbComment->click();
    Type(popup->txtComment, QStringLiteral("hi"));
    popup->sendButton->click();
    ASSERT_TRUE(PumpShellUntil([&] { return !messages.isEmpty(); }, 4000));
    // Asked, the service does not hold it: the comment was not posted.
    EXPECT_EQ(messages, QStringList{AppResources::comment_not_posted_after_check()});
}

// A comment whose connection dropped after it went out, or whose answer did
// not come in time, is sent once, and the list is read again. When it holds
// the comment (the signed-in user's, with its words, not shown before the
// send) the comment was posted: the box is emptied and the page says so, and
// a second Send sends nothing. Else the words stay in the box, with the
// words that the comment is not on the photo.
TEST_F(PhotoDetailsPopupTest, ACommentWhoseAnswerIsLostIsSentOnceAndTheListShowsWhatTheServiceHolds)
{
    const QString addPath = QStringLiteral("/photos/comments/add/p7.json");
    const QString showPath = QStringLiteral("/photos/comments/show/p7.json");
    const QString text = QStringLiteral("only once");
    struct Case {
        const char* name;
        // Drop loses the request before the service has stored it; Lost and Stored both leave the
        // comment on the service and differ in how the answer fails to arrive.
        FakeAnswer failure;
        // The same words on the service before the popup opens (the user's
        // own) and after it opened (another user's).
        bool ownBefore;
        // Same words alone must not count as posted: these come from somebody else, so the author
        // has to be compared too.
        bool anothersAfter;
        bool posted;
    } const cases[] = {
        {"dropped before the service stored it", FakeAnswer::Drop(), false, false, false},
        {"stored, then its answer lost", FakeAnswer::Lost(), false, false, true},
        {"stored, its answer never sent", FakeAnswer::Stored(), false, false, true},
        {"dropped; another user's same words came", FakeAnswer::Drop(), false, true, false},
        {"dropped; the own same words were shown already", FakeAnswer::Drop(), true, false, false},
    };
    QWidget* const window = AppModel::CurrentModel().Window();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The wording differs with the failure: one message for an answer that did not come in
        // time, another for a dropped connection. In the cases not posted this text is used to
        // check that it is absent.
        const QString posted = c.failure.What == FakeAnswer::Behaviour::Stored ? AppResources::comment_posted_late()
                                                                              : AppResources::comment_posted_after_drop();
        details.SetComments(PhotoId, 2);
        if (c.ownBefore)
            details.AddComment(PhotoId, "earlier", text, FakePhotoDetails::User(FakePhotoDetails::MeId, "me"));
        const int shownBefore = c.ownBefore ? 3 : 2;
        const std::shared_ptr<Photo> photo = DetailsPhoto(shownBefore);
        photo->set_user(Owner(QStringLiteral("u-owner")));
        const QPointer<PhotoDetailsPopup> popup = Open(photo, PhotoDetailTab::CommentTab);
        ASSERT_TRUE(popup);
        ASSERT_TRUE(PumpShellUntil([&] { return CommentsSettled(*popup, shownBefore); }));
        // Added after the list has settled, so it is new to the popup when the list is read again,
        // just as a comment that was really posted would be.
        if (c.anothersAfter)
            details.AddComment(PhotoId, "another", text, FakePhotoDetails::User("u-other", "other"));
        const int before = service.RequestCount(addPath);
        const int reads = service.RequestCount(showPath);
        // The last argument limits the failure to one request. Were the popup to send again by
        // itself, that would succeed and show up in the request count below.
        service.Fail(addPath, c.failure, 1);
        messages.clear();
        Type(popup->txtComment, text);
        popup->sendButton->click();
        // The outcome can appear in two places: a failure goes to the recorded messages, while the
        // word that it was posted is shown in the window. The wait also needs sending to be
        // possible again, as the test may press Send next.
        ASSERT_TRUE(PumpShellUntil(
            [&] { return (!messages.isEmpty() || ShownMessages(window).contains(posted)) && popup->CanSendComment(); },
            4000));
        EXPECT_EQ(service.RequestCount(addPath), before + 1);
        EXPECT_GT(service.RequestCount(showPath), reads) << "the list reloaded";
        // The rows to expect are those shown before, plus another user's comment, plus the one
        // posted. A stored comment gives 2 + 0 + 1 = 3, the other user's 2 + 1 + 0 = 3, and the
        // user's own earlier one 3 + 0 + 0 = 3.
        ASSERT_TRUE(PumpShellUntil(
            [&] { return CommentsSettled(*popup, shownBefore + (c.anothersAfter ? 1 : 0) + (c.posted ? 1 : 0)); }));
        if (c.posted) {
            EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
            EXPECT_TRUE(popup->txtComment->text().isEmpty());
            // The box is empty now, so a second Send ends at the blank check and the request count
            // does not move.
            popup->sendButton->click();
            ASSERT_TRUE(PumpShellUntil([&] { return !messages.isEmpty(); }));
            EXPECT_EQ(messages, QStringList{"Comment field cannot be empty."});
            EXPECT_EQ(service.RequestCount(addPath), before + 1);
        } else {
            EXPECT_EQ(messages, QStringList{AppResources::comment_not_posted_after_check()});
            EXPECT_FALSE(ShownMessages(window).contains(posted));
            EXPECT_EQ(popup->txtComment->text(), text);
        }
        // A message left in the window would be found by the next pass and taken for its own
        // outcome.
        ASSERT_TRUE(CloseShownMessages(window));
        popup->closeWithoutAnimation = true;
        popup->Close();
        PumpShell();
    }
}

TEST_F(PhotoDetailsPopupTest, ClosingLetsGoOfEveryListAndRepostLinesOpenTheRepostTab)
{
    const QPointer<PhotoDetailsPopup> popup = Open(DetailsPhoto(), PhotoDetailTab::LikeTab);
    ASSERT_TRUE(popup);
    // Showing these tabs makes their models too, so closing has more to let go of than the Likes
    // list it opened with.
    popup->rbComment->click();
    popup->rbRepost->click();
    popup->closeWithoutAnimation = true;
    popup->Close();
    // The popup may be gone already or still be waiting for its deletion. Either will do, as long
    // as one that is left holds neither the photo nor these lists.
    EXPECT_TRUE(!popup || (!popup->CurrentPhoto() && !popup->LikesModel() && !popup->CommentsModel()
                           && !popup->CommentData() && !popup->RepostsModel()));

    // Sets the opener that rich texts share for photo details, so a text that lies outside a popup
    // can open one.
    PhotoDetailsPopup::InstallRichTextOpener();
    RichText text;
    text.Tag = DetailsPhoto();
    text.set_IsForReposters(true);
    // Calls the link handler directly in place of a click. The text's Tag is the photo to open,
    // and the reposters flag makes the popup start on the Reposts tab.
    text.Link_ClickHastag(QStringLiteral("and 3 others"));
    // The opener is static and would outlive this test, so it is taken away as soon as the click
    // has been handled.
    RichText::SetPhotoDetailsOpener({});
    auto* opened = qobject_cast<PhotoDetailsPopup*>(launched.Presenter().TopElement());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->SelectedTab(), PhotoDetailTab::RepostTab);
    EXPECT_EQ(opened->CurrentPhoto(), text.Tag);
}

TEST_F(PhotoDetailsPopupTest, ClosingEndsTheWaitsForAStickerOrPhotoPickedAsAComment)
{
    // The pages a pick opens over the popup; what they write back does not
    // matter here, only that the popup's waits end when it goes.
    for (const QString& type : {QStringLiteral("EditionDetailsChooser"), QStringLiteral("UserPhotoPage")})
        Platform::PageRegistry::Register<Platform::Page>(type);
    // The same pipes, by name, that the popup waits on. The test writes into them in place of the
    // pages that would send back a pick.
    const IO::Pipe<QString> sticker(QStringLiteral("sticker selected as comment"));
    const IO::Pipe<QUrl> photo(PhotoDetailsPopup::PhotoBackPipeName);
    QPointer<PhotoDetailsPopup> popup = Open(DetailsPhoto(), PhotoDetailTab::CommentTab);
    ASSERT_TRUE(popup);
    popup->stikerItem->trigger();
    // Lets the trigger's work run, so that the wait has begun before anything is written.
    PumpShell();
    // While the popup is open, its wait takes what is written (nothing
    // picked: no comment is sent).
    sticker.Write(QString());
    // Empty straight after the write means that the popup's wait took the value. This is what
    // makes the opposite result after closing meaningful.
    EXPECT_TRUE(sticker.IsEmpty());

    // Both waits are started again, the sticker's because the first was used up by the write
    // above, and are left open when the popup closes.
    popup->stikerItem->trigger();
    popup->photoItem->trigger();
    PumpShell();
    popup->closeWithoutAnimation = true;
    popup->Close();
    // The guarded pointer turns null when the popup is destroyed. Writing before that could still
    // find a wait that is about to end.
    ASSERT_TRUE(PumpShellUntil([&] { return !popup; }));
    // Gone, it waits no more: what is written stays in the pipe, and the
    // coroutines that waited have ended (a wait left behind would keep its
    // frame, and the popup's, for the rest of the run).
    sticker.Write(QStringLiteral("https://stickers.example/late.png"));
    photo.Write(QUrl(QStringLiteral("https://photos.example/late.jpg")));
    EXPECT_FALSE(sticker.IsEmpty());
    EXPECT_FALSE(photo.IsEmpty());
    // Pipes are shared by name, so values left inside would be handed to the next reader in this
    // run.
    sticker.Clear();
    photo.Clear();
}

} // namespace
} // namespace Quorbel
