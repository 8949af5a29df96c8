/*
 * Drives the password popup through its box and buttons and checks three results: what the local
 * service received, the flag on the client's user, and the user file on disk. The fixture signs a
 * user in, routes the update request and opens the popup; a test picks the service's answer
 * through the fixture's fields before it submits. Requests and saves finish asynchronously, so the
 * tests pump the event loop until a condition holds before they compare.
 */
#include "settingsarea/ConformPasswordPopup.h"

#include "api/users/SignedInUserFile.h"
#include "core/tests/files/FileTestSupport.h"
#include "shell/popups/MessagePopup.h"
#include "settingsarea/tests/SettingsAreaFixture.h"
#include "texts/AppResources.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace Quorbel::Testing {
namespace {

using nlohmann::json;

const QString UpdatePath = QStringLiteral("/users/update.json");

// The mature-content password question of a signed-in user, typed into and
// answered by the local service.
class ConformPasswordPopupTest : public SettingsAreaFixture {
protected:
    void SetUp() override
    {
        SettingsAreaFixture::SetUp();
        LaunchHome();
        SignIn();
        // The fields are read when a request arrives, so a test can change them after SetUp. A
        // failure wins over a stall, and a stall over the JSON answer.
        service.Route("POST", UpdatePath, [this](const FakeRequest&) {
            if (failure)
                return *failure;
            return stall ? FakeAnswer::Stall() : FakeAnswer::Json(answer, status);
        });
        popup = new ConformPasswordPopup(client);
        popup->ShowOnRoot();
        PumpShortly();
        popup->PassBox()->setFocus();
    }

    void TearDown() override
    {
        // A popup left open would keep the next test's pages inactive.
        if (popup) {
            popup->RemoveFromRoot();
            delete popup.data();
        }
        // Closing may finish only later, so the loop below pumps until no message is left; a
        // leftover one would also turn up in the next test's Messages().
        for (MessagePopup* const message : app->Window()->findChildren<MessagePopup*>())
            message->Close();
        PumpUntil([this] { return app->Window()->findChildren<MessagePopup*>().isEmpty(); });
        SettingsAreaFixture::TearDown();
    }

    void Type(const QString& text) { QTest::keyClicks(popup->PassBox(), text); }
    void Enter() { QTest::keyClick(popup->PassBox(), Qt::Key_Return); }
    int Sent() const { return service.RequestCount(UpdatePath); }

    // Gathers the text of every label in the open message popups, so a test can look for a
    // sentence without knowing which label shows it.
    QStringList Messages() const
    {
        QStringList texts;
        for (MessagePopup* const message : app->Window()->findChildren<MessagePopup*>())
            for (QLabel* const label : message->findChildren<QLabel*>())
                texts.append(label->text());
        return texts;
    }

    // No value means the file is missing or empty, which equals neither true nor false in a
    // comparison. A saved user without the field counts as false.
    static std::optional<bool> SavedMature()
    {
        const QByteArray saved = ReadFile(SignedInUserFile::FullPath());
        if (saved.isEmpty())
            return std::nullopt;
        const json user = json::parse(saved.constData(), saved.constData() + saved.size());
        return user.value("mature", false);
    }

    QPointer<ConformPasswordPopup> popup;
    json answer = {{"status", "success"}};
    int status = 200;
    bool stall = false;
    // An answer of a failure kind in place of the JSON one.
    std::optional<FakeAnswer> failure;
};

TEST_F(ConformPasswordPopupTest, EverythingLiesOnThePanelAndAPressOnItsTextKeepsItOpen)
{
    const QRect panel = popup->Content()->rect();
    // Checks both ancestry and geometry: a child widget can still be placed outside its parent's
    // rectangle, where it would be clipped.
    for (QWidget* const shown : std::initializer_list<QWidget*>{popup->PassBox(), popup->ConfirmPasswordBtn(),
                                                                 popup->CancelBtn()}) {
        SCOPED_TRACE(shown->objectName().toStdString());
        EXPECT_TRUE(popup->Content()->isAncestorOf(shown));
        EXPECT_TRUE(panel.contains(QRect(shown->mapTo(popup->Content(), QPoint(0, 0)), shown->size())));
    }
    auto* const question = popup->findChild<QLabel*>();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(popup->Content()->isAncestorOf(question));
    QTest::mousePress(question, Qt::LeftButton);
    PumpShortly();
    // The popup is held by a QPointer, which turns null if the press made it delete itself; this
    // must be known before IsOpen is called.
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->IsOpen());
}

TEST_F(ConformPasswordPopupTest, ABlankPasswordSendsNothing)
{
    Type("   ");
    EXPECT_FALSE(popup->ConfirmPasswordBtn()->isEnabled());
    // The disabled button does not cover this way in: Return in the box could submit by itself.
    Enter();
    PumpShortly();
    EXPECT_EQ(Sent(), 0);
    // Asked anyway (the confirm button of markup), it says why.
    Settle(popup->SetContentMature());
    EXPECT_EQ(Sent(), 0);
    EXPECT_TRUE(Messages().contains("Your password cannot contain spaces."));
}

TEST_F(ConformPasswordPopupTest, AnAcceptedPasswordFlipsTheFlagAndSavesTheUser)
{
    // Runs both directions: a mature user sends "0" and ends up false, then a user who is not
    // sends "1" and ends up true.
    for (const bool mature : {true, false}) {
        SCOPED_TRACE(mature);
        client->GetCurrentUser()->mature = mature;
        // The popup answered before deletes itself once closed.
        PumpUntil([&] { return !popup || popup->isVisible(); });
        // The first round always finds the fixture's popup; the second usually needs a new one,
        // with the focus set again for the typed keys.
        if (!popup) {
            popup = new ConformPasswordPopup(client);
            popup->ShowOnRoot();
            PumpShortly();
            popup->PassBox()->setFocus();
        }
        // The count runs over the whole test, so the second round has to compare with its own
        // starting point.
        const int before = Sent();
        Type(" secret ");
        ASSERT_TRUE(popup->ConfirmPasswordBtn()->isEnabled());
        Enter();
        // The flag changes only after the answer, so waiting for the request alone would be too
        // early.
        PumpUntil([&] { return Sent() > before && !client->GetCurrentUser()->mature == mature; });
        const QList<QPair<QString, QString>> fields = service.Requests().last().FormFields();
        // The typed " secret " must arrive without its outer spaces, and is_mature carries the
        // wanted new value, not the present one.
        EXPECT_EQ(fields, (QList<QPair<QString, QString>>{{"password_confirm", "secret"},
                                                         {"is_mature", mature ? "0" : "1"}}));
        EXPECT_EQ(client->GetCurrentUser()->mature, !mature);
        // Waits separately for the file, since the flag in memory may change before the save is
        // done.
        PumpUntil([&] { return SavedMature() == !mature; });
        EXPECT_EQ(SavedMature(), !mature);
        PumpUntil([&] { return !popup || !popup->isVisible(); });
        EXPECT_TRUE(!popup || !popup->isVisible());
    }
}

TEST_F(ConformPasswordPopupTest, AnAnswerAfterThePopupIsGoneStillSavesTheFlag)
{
    client->GetCurrentUser()->mature = false;
    service.Route("POST", UpdatePath, [](const FakeRequest&) {
        FakeAnswer late = FakeAnswer::Json({{"status", "success"}});
        // The delay leaves time to destroy the popup while its request is still unanswered.
        late.DelayMs = 400;
        return late;
    });
    Type("secret");
    Enter();
    // The request has to reach the service first; the popup is then deleted in mid-request, and
    // the flag and the file must still be updated without it.
    PumpUntil([&] { return Sent() > 0; });
    popup->RemoveFromRoot();
    delete popup.data();
    PumpUntil([&] { return SavedMature() == true; });
    EXPECT_TRUE(client->GetCurrentUser()->mature);
    EXPECT_EQ(SavedMature(), true);
}

TEST_F(ConformPasswordPopupTest, RefusalsKeepTheFlagAndShowWhy)
{
    // Where failure is named, the route returns that and never looks at body or status, hence the
    // empty body and the 0 in those cases.
    struct Case {
        const char* name;
        json body;
        int status;
        QString shown;
        const char* failure;
    } const cases[] = {
        {"wrong password", {{"status", "error"}, {"message", "Wrong password."}}, 403, "Wrong password.", nullptr},
        {"no message", {{"status", "error"}, {"message", ""}}, 400, AppResources::error_service_refused(), nullptr},
        {"the service failed", {}, 0, AppResources::error_service_failed(), "500"},
        {"an HTML page", {}, 0, AppResources::error_answer_unreadable(), "garbage"},
        {"a dropped connection", {}, 0, AppResources::error_change_may_have_arrived(), "drop"},
    };
    client->GetCurrentUser()->mature = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answer = c.body;
        status = c.status;
        failure = c.failure ? FakeCommunityService::FailureOf(c.failure) : std::nullopt;
        // A refusal keeps the typed password, so without clearing the next case would hold
        // "secretsecret".
        popup->PassBox()->clear();
        Type("secret");
        const int before = Sent();
        // The message of the case before may still lie on top, with the keys.
        popup->ConfirmPasswordBtn()->click();
        // Needs a new request as well as the text, because a message from an earlier case may
        // still be open.
        PumpUntil([&] { return Sent() > before && Messages().contains(c.shown); });
        EXPECT_TRUE(Messages().contains(c.shown)) << Messages().join(" / ").toStdString() << " sent " << Sent() - before;
        EXPECT_FALSE(client->GetCurrentUser()->mature);
        EXPECT_TRUE(popup->isVisible());
        // The password stays in the box, so the user can correct it or try again without retyping.
        EXPECT_EQ(popup->PassBox()->text(), "secret");
    }
}

TEST_F(ConformPasswordPopupTest, OneRequestAtATimeAndCancelEmptiesTheBox)
{
    // The stalled answer keeps the first request pending while the second Return arrives.
    stall = true;
    Type("secret");
    Enter();
    Enter();
    PumpUntil([&] { return Sent() > 0; });
    // The wait above ends at the first request; this gives a wrongly sent second one time to show
    // up in the count.
    PumpShortly();
    EXPECT_EQ(Sent(), 1);

    popup->CancelBtn()->click();
    // Checked right after the click and before any pumping, while the popup still exists: the box
    // is emptied at once, even with a request pending.
    EXPECT_TRUE(popup->PassBox()->text().isEmpty());
    PumpUntil([&] { return !popup || !popup->isVisible(); });
    EXPECT_TRUE(!popup || !popup->isVisible());
}

} // namespace
} // namespace Quorbel::Testing
