/*
 * Drives the report popup by clicking its buttons and compares what reaches a fake service with
 * what the user is told. A category click leads to subcategories, and most paths end in a POST for
 * photo p9 or in a message collected by the fixture. Request counts show whether something was
 * sent, the messages list shows errors, and the popup's open state tells success from failure.
 * Since both records build up during a test, steps compare with an earlier count or clear the
 * messages before they click.
 */
#include "social/browser/ReportImagePopup.h"

#include "controls/popups/ConfirmActionPopup.h"
#include "social/tests/details/DetailsTestSupport.h"

#include "texts/AppResources.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Testing::FakeAnswer;
using Testing::FakeRequest;
using Testing::PumpShell;
using Testing::PumpShellUntil;

const QString ReportPath = QStringLiteral("/photos/reports/add/p9.json");

class ReportImagePopupTest : public Testing::DetailsFixture {
protected:
    ReportImagePopupTest()
    {
        // The default answer is success; tests that need a failure register another answer over it
        // or queue one in front.
        service.Route("POST", ReportPath, [](const FakeRequest&) { return FakeAnswer::Json({{"status", "success"}}); });
    }

    // Matches the exact button text and gives null when there is none. Tests that click the result
    // directly therefore depend on the label being present.
    static QPushButton* Entry(const QList<QPushButton*>& entries, const QString& text)
    {
        for (QPushButton* entry : entries)
            if (entry->text() == text)
                return entry;
        return nullptr;
    }

    static void FillForm(ReportImagePopup& popup)
    {
        // Fields get v0 to v7 in this order, so a value sent under the wrong name shows up in the
        // claim test. The checkboxes are left alone.
        int i = 0;
        for (QLineEdit* field : {popup.txtURL, popup.txtDesc, popup.txtFirstName, popup.txtLastName, popup.txtAddress,
                                 popup.txtPhone, popup.txtEmail, popup.txtYourName})
            field->setText(QStringLiteral("v%1").arg(i++));
    }
};

TEST_F(ReportImagePopupTest, ASubCategorySendsAtOnceAndClosesWithThanks)
{
    struct Case {
        QString category;
        QString entry;
    } const cases[] = {
        {"Violates Community Guidelines", "Violence"},
        {"Potentially Dangerous", "Illegal Activities"},
        {"Violates Intellectual Property", "Someone Else\u2019s Image"},
    };
    QStringList types;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        // The popup may be deleted after it closes; a QPointer turns null then, which the wait
        // below relies on.
        const QPointer<ReportImagePopup> popup = ReportImagePopup::Show("p9");
        ASSERT_TRUE(popup);
        EXPECT_TRUE(popup->firstCategory->isVisible());
        QPushButton* const category = Entry(popup->CategoryEntries(), c.category);
        ASSERT_TRUE(category);
        category->click();
        EXPECT_FALSE(popup->firstCategory->isVisible());
        QPushButton* const entry = Entry(popup->SubCategoryEntries(), c.entry);
        ASSERT_TRUE(entry);
        // Checked separately because click() also works on a hidden button.
        ASSERT_TRUE(entry->isVisible());
        // The service keeps counting across the cases, so each one looks for exactly one request
        // more than before.
        const int before = service.RequestCount(ReportPath);
        entry->click();
        ASSERT_TRUE(PumpShellUntil([&] { return service.RequestCount(ReportPath) == before + 1; }));
        const FakeRequest sent = service.RequestsTo(ReportPath).last();
        EXPECT_EQ(sent.FormField("text"), c.entry);
        types << sent.FormField("type");
        // Deleted, closed and still closing all count as done, whichever the pump happens to see
        // first.
        ASSERT_TRUE(PumpShellUntil([&] { return !popup || !popup->IsOpen() || popup->IsClosing(); }));
        // Thanks do not arrive through messages, so anything in the list here would be an error.
        EXPECT_TRUE(messages.isEmpty()) << messages.join(", ").toStdString();
    }
    // Each entry reports a type of its own, none the claim's.
    types.removeDuplicates();
    EXPECT_EQ(types.size(), 3);
    EXPECT_FALSE(types.contains(ReportImagePopup::MyImageTag));
}

TEST_F(ReportImagePopupTest, TheClaimFormSendsOnlyWithEveryFieldFilled)
{
    const QPointer<ReportImagePopup> popup = ReportImagePopup::Show("p9");
    ASSERT_TRUE(popup);
    // This category alone sends nothing; choosing the own-image entry swaps the subcategories for
    // the form, still without a request.
    Entry(popup->CategoryEntries(), "Violates Intellectual Property")->click();
    popup->myImage->click();
    PumpShell();
    EXPECT_TRUE(popup->reportMyImage->isVisible());
    EXPECT_FALSE(popup->thirdSubCategory->isVisible());
    EXPECT_EQ(service.RequestCount(ReportPath), 0);

    // Each field in turn left empty, then blank.
    QLineEdit* const fields[] = {popup->txtURL,    popup->txtDesc,  popup->txtFirstName, popup->txtLastName,
                                 popup->txtAddress, popup->txtPhone, popup->txtEmail,     popup->txtYourName};
    for (QLineEdit* field : fields) {
        // Two spaces must count as empty too. With eight fields that makes sixteen refused
        // submissions.
        for (const QString& missing : {QString(), QStringLiteral("  ")}) {
            SCOPED_TRACE(field->objectName().toStdString());
            // Refilled on each round so that just one field is missing and the field before it is
            // valid again.
            FillForm(*popup);
            field->setText(missing);
            // Cleared before the click, or the wait would be met by the previous round's message.
            messages.clear();
            popup->submitButton->click();
            ASSERT_TRUE(PumpShellUntil([&] { return !messages.isEmpty(); }));
            EXPECT_EQ(messages, QStringList{"All fields are required, please provide missing information"});
        }
    }
    EXPECT_EQ(service.RequestCount(ReportPath), 0);

    FillForm(*popup);
    // Only one of the boxes is ticked, so is_accurate goes out as 1 and is_owner as 0. An unticked
    // box does not hold the claim back.
    popup->cb2->setChecked(true);
    popup->submitButton->click();
    ASSERT_TRUE(PumpShellUntil([&] { return service.RequestCount(ReportPath) == 1; }));
    const auto fieldsSent = service.RequestsTo(ReportPath).last().FormFields();
    const QList<QPair<QString, QString>> expected{
        {"text", "This is My Image"}, {"type", "3.1"},       {"material_url", "v0"}, {"description", "v1"},
        {"first_name", "v2"},         {"last_name", "v3"},   {"address", "v4"},      {"phone", "v5"},
        {"email", "v6"},              {"is_owner", "0"},     {"is_accurate", "1"},   {"signature", "v7"},
    };
    // Both sides are lists of pairs, so the order of the fields is compared as well as their
    // values.
    EXPECT_EQ(fieldsSent, expected);
}

TEST_F(ReportImagePopupTest, AFailedReportSaysWhyAndStaysOpen)
{
    struct Case {
        const char* name;
        FakeAnswer answer;
        QString message;
    } const cases[] = {
        {"refused", FakeAnswer::Json({{"status", "error"}, {"message", "Already reported."}}, 400), "Already reported."},
        // A report whose answer never came may have been made.
        {"unreachable", FakeAnswer::Stall(), AppResources::error_change_may_have_arrived_late()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer is captured by value, so the route stays valid after this pass of the loop.
        service.Route("POST", ReportPath, [answer = c.answer](const FakeRequest&) { return answer; });
        const QPointer<ReportImagePopup> popup = ReportImagePopup::Show("p9");
        Entry(popup->CategoryEntries(), "Violates Community Guidelines")->click();
        messages.clear();
        Entry(popup->SubCategoryEntries(), "Violence")->click();
        // The unanswered request fails only after a wait, hence the limit of 4000 ms.
        ASSERT_TRUE(PumpShellUntil([&] { return !messages.isEmpty(); }, 4000));
        EXPECT_EQ(messages, QStringList{c.message});
        // The popup must still exist before it is dereferenced below; on success it would have
        // been closing.
        ASSERT_TRUE(popup);
        EXPECT_TRUE(popup->IsOpen() && !popup->IsClosing());
        // A failed report leaves the popup open, so it is closed by hand, without the animation,
        // before the next case shows its own.
        popup->closeWithoutAnimation = true;
        popup->Close();
        PumpShell();
    }

    // Signed out with no way to sign in: nothing goes out and the popup stays.
    signedIn.reset();
    session->Registered = false;
    const int before = service.RequestCount(ReportPath);
    const QPointer<ReportImagePopup> popup = ReportImagePopup::Show("p9");
    Entry(popup->CategoryEntries(), "Violates Community Guidelines")->click();
    Entry(popup->SubCategoryEntries(), "Violence")->click();
    // An absent request gives nothing to wait for, so the test allows a fixed 200 ms in which one
    // could appear.
    PumpShell(200);
    EXPECT_EQ(service.RequestCount(ReportPath), before);
    EXPECT_TRUE(popup && popup->IsOpen());
}

// The service keeps no list of a user's reports, so one whose answer never
// came cannot be looked for: another report of that photo goes out only when
// the user says so, and once one is answered the question is not asked again.
TEST_F(ReportImagePopupTest, AnotherReportOfAPhotoWhoseLastAnswerNeverCameIsSentOnlyWhenTheUserSaysSo)
{
    // Applies to one request only; later ones fall back to the success route from the constructor.
    service.Fail(ReportPath, FakeAnswer::Stored(), 1);
    const auto report = [&] {
        const QPointer<ReportImagePopup> popup = ReportImagePopup::Show("p9");
        Entry(popup->CategoryEntries(), "Violates Community Guidelines")->click();
        // Messages are cleared after the popup is up and before the click that sends, so what
        // follows belongs to this report.
        messages.clear();
        Entry(popup->SubCategoryEntries(), "Violence")->click();
        return popup;
    };
    // Null whenever something other than a confirmation is on top, so the same call proves both
    // that the question came and that it did not.
    const auto question = [&] { return qobject_cast<ConfirmActionPopup*>(launched.Presenter().TopElement()); };
    QPointer<ReportImagePopup> popup = report();
    ASSERT_TRUE(PumpShellUntil([&] { return !messages.isEmpty(); }, 4000));
    EXPECT_EQ(messages, QStringList{AppResources::error_change_may_have_arrived_late()});
    // The service did receive the report although the user was told of a late answer, which is why
    // repeating it could make a duplicate.
    EXPECT_EQ(service.RequestCount(ReportPath), 1);

    // Asked again: Cancel sends nothing and leaves the popup open.
    Entry(popup->SubCategoryEntries(), "Violence")->click();
    ASSERT_TRUE(PumpShellUntil([&] { return question() != nullptr; }));
    EXPECT_EQ(question()->TitleText, AppResources::report_may_have_arrived());
    // Cancel must leave the doubt in place: the same click further down has to raise the question
    // again.
    question()->btnCancel->click();
    PumpShell(200);
    EXPECT_EQ(service.RequestCount(ReportPath), 1);
    ASSERT_TRUE(popup && popup->IsOpen());

    // Confirmed: it goes out, is answered, and the next report is not asked about.
    Entry(popup->SubCategoryEntries(), "Violence")->click();
    ASSERT_TRUE(PumpShellUntil([&] { return question() != nullptr; }));
    question()->btnConfirm->click();
    ASSERT_TRUE(PumpShellUntil([&] { return !popup || !popup->IsOpen() || popup->IsClosing(); }, 4000))
        << "answered, the popup closes with its thanks";
    // One unanswered and one confirmed report; the cancelled attempt added none.
    EXPECT_EQ(service.RequestCount(ReportPath), 2);
    // A new popup for the same photo sends straight away and brings the count to 3, so the
    // answered report has cleared the doubt beyond the popup that raised it.
    popup = report();
    ASSERT_TRUE(PumpShellUntil([&] { return service.RequestCount(ReportPath) == 3; }, 4000));
    EXPECT_EQ(question(), nullptr);
}

} // namespace
} // namespace Quorbel
