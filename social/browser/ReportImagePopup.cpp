#include "social/browser/ReportImagePopup.h"

#include "api/actions/ActionMessages.h"
#include "api/actions/SignInCheck.h"
#include "api/answers/FailureText.h"
#include "api/answers/Responce.h"
#include "api/answers/ResponceHandler.h"
#include "api/records/common/LocalizedText.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "controls/popups/ConfirmActionPopup.h"
#include "shell/popups/ShowMessage.h"
#include "social/browser/ServiceRequest.h"
#include "shell/widgets/ButtonDressCheck.h"
#include "shell/widgets/ThemeIcon.h"
#include "texts/AppResources.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace Quorbel {

namespace {

// One line of a menu. A category's tag is the index of its list, so "1" opens SubCategories[1]; a
// reason's tag, such as "2.1", is the type sent with the report.
struct Entry {
    const char* key;
    const char* english;
    const char* tag;
};

// The report types the service takes, by category.
const Entry Categories[] = {
    {"msg_violates_commun_guid", "Violates Community Guidelines", "0"},
    {"msg_potentally_danger", "Potentially Dangerous", "1"},
    {"msg_violates_intelectual_prop", "Violates Intellectual Property", "2"},
};
// The groups stand in the order of the category tags: moving one here without its category would
// open the wrong list. Build walks both arrays with a fixed count of 3.
const QList<Entry> SubCategories[] = {
    {{"msg_nudity_pornography", "Nudity / Pornography", "1.1"},
     {"msg_hate_speech_bulling", "Hate Speech / Bullying", "1.2"},
     {"msg_violence", "Violence", "1.3"}},
    {{"msg_self_harm", "Self - Harm", "2.1"},
     {"msg_illeg_act", "Illegal Activities", "2.2"},
     {"msg_child_pornography", "Child Pornography", "2.3"}},
    {{"msg_my_image", "This is My Image", "3.1"},
     {"msg_someones_image", "Someone Else\u2019s Image", "3.2"}},
};

// The tag travels as a dynamic property, which the tap handlers read back. The button has no
// parent until a layout takes it in.
QPushButton* EntryButton(const Entry& entry)
{
    auto* button = new QPushButton(LocalizedText(entry.key, entry.english));
    button->setProperty("Tag", QString::fromLatin1(entry.tag));
    button->setFlat(true);
    // A reason of the report: its words are what it offers.
    ButtonDressCheck::KeepWords(*button);
    return button;
}

// The placeholder is the field's caption, as BuildForm puts no label beside it.
QLineEdit* Field(const char* key, const char* english, const char* name)
{
    auto* field = new QLineEdit;
    field->setObjectName(QString::fromLatin1(name));
    field->setPlaceholderText(LocalizedText(key, english));
    return field;
}

} // namespace

ReportImagePopup* ReportImagePopup::Show(const QString& currentPhotoID)
{
    auto* popup = new ReportImagePopup(currentPhotoID);
    popup->ShowOnRoot(false, HorizontalAlignment::Center, VerticalAlignment::Center, false);
    return popup;
}

// The widgets start without a parent; Build and BuildForm put them into layouts, which place them
// under the popup's content. One made here but left out of both would have no owner.
ReportImagePopup::ReportImagePopup(QString photoID)
    : header(new QWidget), firstCategory(new QWidget), firstSubCategory(new QWidget), secondSubCategory(new QWidget),
      thirdSubCategory(new QWidget), reportMyImage(new QWidget),
      txtURL(Field("msg_report_dmca_hint1", "URL of the work or material", "txtURL")),
      txtDesc(Field("msg_report_dmca_hint2", "Description", "txtDesc")),
      txtFirstName(Field("msg_report_dmca_info_head_hint1", "First Name", "txtFirstName")),
      txtLastName(Field("msg_report_dmca_info_head_hint2", "Last Name", "txtLastName")),
      txtAddress(Field("msg_report_dmca_info_head_hint3", "Address", "txtAddress")),
      txtPhone(Field("msg_report_dmca_info_head_hint4", "Phone Number", "txtPhone")),
      txtEmail(Field("msg_report_dmca_info_head_hint5", "Email", "txtEmail")),
      txtYourName(Field("msg_report_dmca_info_signing_hint", "Your name", "txtYourName")),
      cb1(new QCheckBox(LocalizedText("msg_report_dmca_info_check1",
                                      "I state under penalty of perjury that I am the owner of the copyright or "
                                      "authorised to act on the owner's behalf."))),
      cb2(new QCheckBox(LocalizedText("msg_report_dmca_info_check2",
                                      "The information provided in this notice is accurate."))),
      submitButton(new QPushButton(LocalizedText("msg_subit", "SUBMIT"))), currentPhotoID(std::move(photoID))
{
    Build();
}

ReportImagePopup::~ReportImagePopup() = default;

void ReportImagePopup::Build()
{
    setObjectName(QStringLiteral("ReportImagePopup"));
    QWidget* const root = Content();
    root->setObjectName(QStringLiteral("ReportImageContent"));
    root->setAttribute(Qt::WA_StyledBackground);
    // The flat rule reaches the buttons of EntryButton, which makes them flat; the # rules match
    // object names set in this method and in BuildForm, so a renamed widget loses its look.
    root->setStyleSheet(QStringLiteral(
        "QWidget#ReportImageContent { background: white; border-radius: 6px; }"
        " QWidget#header { background: #f2f2f4; }"
        " QLabel { color: #28282c; } QCheckBox { color: #28282c; }"
        " QPushButton[flat=\"true\"] { color: #28282c; text-align: left; padding: 10px 8px; border: none;"
        " border-bottom: 1px solid #ebebee; }"
        " QLineEdit { background: #f2f2f4; color: #28282c; border: 1px solid #dcdce0; border-radius: 4px;"
        " padding: 5px; }"
        " QPushButton#submitButton { background: #00a0e6; color: white; border: none; border-radius: 4px;"
        " padding: 8px; }"));
    // With the width fixed, only the height changes from step to step, and that is what Refit
    // works out.
    root->setFixedWidth(440);
    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 12);
    header->setObjectName(QStringLiteral("header"));
    header->setAttribute(Qt::WA_StyledBackground);
    auto* headerLayout = new QVBoxLayout(header);
    auto* title = new QLabel(LocalizedText("profile_settings_report", "Report"));
    title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    headerLayout->addWidget(title);
    layout->addWidget(header);

    firstCategory->setObjectName(QStringLiteral("firstCategory"));
    auto* top = new QVBoxLayout(firstCategory);
    for (int i = 0; i < 3; ++i) {
        QPushButton* const entry = EntryButton(Categories[i]);
        categories.append(entry);
        top->addWidget(entry);
        // The tag text becomes the list index: "2" opens the third list. toInt gives 0 for text
        // that is no number, so such a tag would open the first.
        connect(entry, &QPushButton::clicked, this,
                [this, entry] { firstCategory_Tapped(entry->property("Tag").toString().toInt()); });
    }
    layout->addWidget(firstCategory);

    QWidget* const lists[] = {firstSubCategory, secondSubCategory, thirdSubCategory};
    const char* const names[] = {"firstSubCategory", "secondSubCategory", "thirdSubCategory"};
    for (int i = 0; i < 3; ++i) {
        lists[i]->setObjectName(QString::fromLatin1(names[i]));
        auto* list = new QVBoxLayout(lists[i]);
        for (const Entry& each : SubCategories[i]) {
            QPushButton* const entry = EntryButton(each);
            // The form's submit button reads its report text and type from myImage without a
            // check, so one reason must carry this tag.
            if (entry->property("Tag").toString() == MyImageTag) {
                entry->setObjectName(QStringLiteral("myImage"));
                myImage = entry;
            }
            subCategories.append(entry);
            list->addWidget(entry);
            connect(entry, &QPushButton::clicked, this, [this, entry] { subCategory_Tapped(entry); });
        }
        // A hidden widget takes no room in the layout, so the three lists and the form can be
        // stacked under the categories and still leave no gap.
        lists[i]->setVisible(false);
        layout->addWidget(lists[i]);
    }
    reportMyImage->setObjectName(QStringLiteral("reportMyImage"));
    reportMyImage->setVisible(false);
    layout->addWidget(BuildForm());
    layout->addStretch();
}

QWidget* ReportImagePopup::BuildForm()
{
    auto* form = new QVBoxLayout(reportMyImage);
    // Appends a wrapping label to the form. Labels and fields stand in the order of the calls, so
    // moving a call moves its text on screen.
    const auto text = [form](const char* key, const char* english, bool bold = false) {
        auto* label = new QLabel(LocalizedText(key, english));
        label->setWordWrap(true);
        if (bold)
            label->setStyleSheet(QStringLiteral("font-weight: bold;"));
        form->addWidget(label);
    };
    text("msg_report_dmca_head", "DMCA Copyright Notification", true);
    text("msg_report_dmca", "If you own the copyright of this work, please complete the form below.");
    form->addWidget(txtURL);
    form->addWidget(txtDesc);
    text("msg_report_dmca_info_head", "Contact information", true);
    for (QLineEdit* field : {txtFirstName, txtLastName, txtAddress, txtPhone, txtEmail})
        form->addWidget(field);
    cb1->setObjectName(QStringLiteral("cb1"));
    cb2->setObjectName(QStringLiteral("cb2"));
    // A check box does not wrap its text: the statement goes beside it.
    for (QCheckBox* statement : {cb1, cb2}) {
        auto* row = new QHBoxLayout;
        // The label must copy the statement before the check box is emptied below, or it would be
        // blank.
        auto* label = new QLabel(statement->text());
        label->setWordWrap(true);
        label->setBuddy(statement);
        statement->setText(QString());
        row->addWidget(statement, 0, Qt::AlignTop);
        row->addWidget(label, 1);
        form->addLayout(row);
    }
    text("msg_report_dmca_info_signing", "Typing your full name here acts as your electronic signature");
    form->addWidget(txtYourName);
    submitButton->setObjectName(QStringLiteral("submitButton"));
    ThemeIcon::Dress(*submitButton, QStringLiteral("document-send"));
    form->addWidget(submitButton);
    text("msg_report_dmca_info_footer", "This form is only for copyright holders or their representatives.");
    // Sends the words and tag of the entry that opened the form, so the service gets the same kind
    // of type as from a reason sent directly.
    connect(submitButton, &QPushButton::clicked, this,
            [this] { SendReport(myImage->text(), myImage->property("Tag").toString(), true); });
    return reportMyImage;
}

void ReportImagePopup::firstCategory_Tapped(int index)
{
    QWidget* const lists[] = {firstSubCategory, secondSubCategory, thirdSubCategory};
    // Keeps the index within the array: a tag outside 0 … 2 leaves the popup as it is.
    if (index < 0 || index > 2)
        return;
    firstCategory->setVisible(false);
    lists[index]->setVisible(true);
    Refit();
}

void ReportImagePopup::subCategory_Tapped(QPushButton* entry)
{
    const QString tag = entry->property("Tag").toString();
    // Other reasons need no further details and go out on the tap itself, with the button's shown
    // words as the report text.
    if (tag != MyImageTag) {
        SendReport(entry->text(), tag, false);
        return;
    }
    header->setStyleSheet(QStringLiteral("QWidget#header { background: white; }"));
    // Hides the third list by name, so the reason with MyImageTag has to stay in that group; from
    // another group its list would remain above the form.
    thirdSubCategory->setVisible(false);
    reportMyImage->setVisible(true);
    Refit();
}

void ReportImagePopup::Refit()
{
    // The content takes the height of the list or form it shows now.
    QLayout* const layout = Content()->layout();
    // Has the layout take in what was just shown and hidden now, not at a later event, so that the
    // height read below is that of the new step.
    layout->activate();
    const int width = Content()->width();
    // Wrapped labels make the form's height depend on its width, so it is asked for at the current
    // width; the size hint serves when nothing shown wraps.
    SetPopupSize(QSize(width, layout->hasHeightForWidth() ? layout->totalHeightForWidth(width)
                                                           : layout->totalSizeHint().height()));
}

namespace {

// The photos whose last report went out and whose answer never came: the
// service keeps no list of a user's reports to look in, so the user is asked
// before another report of such a photo goes out.
QSet<QString>& ReportsThatMayHaveArrived()
{
    // A static of the function, so it is shared by all popups and outlasts each of them, but is
    // empty again after a restart.
    static QSet<QString> photos;
    return photos;
}

} // namespace

// Takes its strings by value, because the coroutine goes on after the caller's temporaries are
// gone.
QCoro::Task<void> ReportImagePopup::SendReport(QString report, QString type, bool isSubmit)
{
    // The popup can go during any wait below. This local copy tells so without touching a member,
    // and is asked after each await.
    const std::weak_ptr<const int> alive = lifetime;
    auto asking = EnsureSignedIn();
    if (!co_await asking || alive.expired())
        co_return;
    // A tap on the violence entry, for one, sends that button's text with type 1.3; the form adds
    // its fields to these two.
    RequestParameters form{{QStringLiteral("text"), report}, {QStringLiteral("type"), type}};
    if (isSubmit) {
        const QLineEdit* const fields[] = {txtURL,    txtDesc, txtFirstName, txtLastName,
                                           txtAddress, txtPhone, txtEmail,    txtYourName};
        // A field of blanks says as little as an empty one.
        for (const QLineEdit* field : fields) {
            // The first blank field ends the attempt before sending is set, so the user can fill
            // it in and submit again. Trimming is for this check only: the text goes out as typed.
            if (field->text().trimmed().isEmpty()) {
                ActionMessages::Show(LocalizedText("msg_fill_all_dmca_fields",
                                                   "All fields are required, please provide missing information"));
                co_return;
            }
        }
        form.Set(QStringLiteral("material_url"), txtURL->text());
        form.Set(QStringLiteral("description"), txtDesc->text());
        form.Set(QStringLiteral("first_name"), txtFirstName->text());
        form.Set(QStringLiteral("last_name"), txtLastName->text());
        form.Set(QStringLiteral("address"), txtAddress->text());
        form.Set(QStringLiteral("phone"), txtPhone->text());
        form.Set(QStringLiteral("email"), txtEmail->text());
        // An unticked box does not hold the report back; its state goes along as 0.
        form.Set(QStringLiteral("is_owner"), cb1->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        form.Set(QStringLiteral("is_accurate"), cb2->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        form.Set(QStringLiteral("signature"), txtYourName->text());
    }
    // One report at a time: taps while it is out are dropped.
    if (sending)
        co_return;
    // Set before the question below, so that taps made while the question is open are dropped too.
    // Each way out that leaves the popup open has to clear it again, or no further report could be
    // sent from it.
    sending = true;
    const QString photoId = currentPhotoID;
    if (ReportsThatMayHaveArrived().contains(photoId)) {
        auto confirming = ConfirmActionPopup::Show(AppResources::report_may_have_arrived(), AppResources::gen_send(),
                                                   AppResources::gen_cancel());
        const bool again = co_await confirming;
        // Comes before sending is touched, since that is a member of a popup that may have gone
        // while the question was open.
        if (alive.expired())
            co_return;
        if (!again) {
            sending = false;
            co_return;
        }
    }
    // The form is moved into the request, so nothing below may read it.
    auto sendingTask = SendServiceRequest(&QuorbelRequestUrlConstructor::GetReportPhotoUrl,
                                          BaseRequestController::Type::Post, currentPhotoID, std::move(form));
    const ServiceAnswer answer = co_await sendingTask;
    if (alive.expired())
        co_return;
    // Cleared before the answer is judged, so after a failure or a refusal the user can try again
    // from the same popup.
    sending = false;
    if (!answer) {
        // Only a lost answer leaves it open whether the report arrived, so only then is the photo
        // noted. Other failures neither add it nor remove an earlier note.
        if (FailureText::AnswerLost(answer.Failure))
            ReportsThatMayHaveArrived().insert(photoId);
        ActionMessages::ShowFailure(answer.Failure);
        co_return;
    }
    const ResponceHandler<Responce> handler(*answer);
    // The service answered but gave an error or no result: its message is shown, the popup stays
    // open and an earlier note on the photo stays too.
    if (handler.Error() || !handler.Result()) {
        ShowServiceMessage(handler);
        co_return;
    }
    // An accepted report settles the doubt left by an earlier lost answer, so the next one goes
    // out without the question. Removing an identifier that is not in the set does nothing.
    ReportsThatMayHaveArrived().remove(photoId);
    ShowMessage::ShowPopup(LocalizedText("thanks_for_reporting", "Thank you for reporting."));
    // Closing comes last, so no member is used after it.
    Close();
}

} // namespace Quorbel
