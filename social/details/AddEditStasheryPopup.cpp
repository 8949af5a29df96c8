/*
 * Collects a title and a description, sends them as a create or a rename, and hands the outcome to
 * the coroutine waiting in Show. Saving, cancelling, closing and destruction all pass through
 * Finish, which lets only the first of them emit. btnDone_Click settles an earlier change whose
 * answer was lost before it sends; a newly lost answer is looked up through CollectionReadBack,
 * and Saved runs once the change is known to be held. The popup can be destroyed during an await,
 * so the member coroutines check a weak reference to lifetime before they touch members again.
 */
#include "social/details/AddEditStasheryPopup.h"

#include "api/actions/ActionMessages.h"
#include "api/answers/FailureText.h"
#include "api/answers/ResponceHandler.h"
#include "api/records/common/LocalizedText.h"
#include "api/records/community/Photo.h"
#include "api/records/community/StasheryItem.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "api/users/IUserSession.h"
#include "api/users/User.h"
#include "core/async/NextSignal.h"
#include "shell/window/AppModel.h"
#include "social/browser/ServiceRequest.h"
#include "social/details/CollectionReadBack.h"
#include "texts/AppResources.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Quorbel {

QCoro::Task<std::shared_ptr<StasheryItem>> AddEditStasheryPopup::Show(QString titleText,
                                                                      std::shared_ptr<StasheryItem> updateItem)
{
    auto* popup = new AddEditStasheryPopup(titleText, std::move(updateItem));
    // The wait is set up before the popup is shown, so that a Finished emitted early is not
    // missed.
    auto finished = NextSignal(popup, &AddEditStasheryPopup::Finished);
    popup->ShowOnRoot(AppModel::CurrentModel().IsPhone(), HorizontalAlignment::Center, VerticalAlignment::Center,
                      false);
    popup->txtStasheryTitle->setFocus(Qt::PopupFocusReason);
    co_return (co_await finished).value_or(nullptr);
}

AddEditStasheryPopup::AddEditStasheryPopup(const QString& titleText, std::shared_ptr<StasheryItem> item)
    : txtPopupTitle(new QLabel(titleText)), txtStasheryTitle(new QLineEdit), txtStasheryDescription(new QLineEdit),
      btnClose(new QPushButton(LocalizedText("gen_cancel", "Cancel"))),
      btnDone(new QPushButton(LocalizedText("gen_done", "Done"))), updateItem(std::move(item))
{
    setObjectName(QStringLiteral("AddEditStasheryPopup"));
    txtPopupTitle->setObjectName(QStringLiteral("txtPopupTitle"));
    // A screen reader names the popup by its heading, which says whether a
    // collection is made or renamed.
    setAccessibleName(titleText);
    txtStasheryTitle->setObjectName(QStringLiteral("txtStasheryTitle"));
    txtStasheryDescription->setObjectName(QStringLiteral("txtStasheryDescription"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnDone->setObjectName(QStringLiteral("btnDone"));
    txtStasheryTitle->setPlaceholderText(AppResources::stashery_name_txt());
    txtStasheryDescription->setPlaceholderText(AppResources::stashery_desc_txt());
    if (updateItem) {
        txtStasheryTitle->setText(updateItem->title());
        txtStasheryDescription->setText(updateItem->desc());
    }
    QWidget* const root = Content();
    // The style sheet below selects by object name, so renaming this widget, the title or the
    // buttons drops their styling.
    root->setObjectName(QStringLiteral("AddEditStasheryContent"));
    root->setAttribute(Qt::WA_StyledBackground);
    root->setStyleSheet(QStringLiteral(
        "QWidget#AddEditStasheryContent { background: white; border-radius: 6px; }"
        " QLabel#txtPopupTitle { font-weight: bold; color: #28282c; }"
        " QLineEdit { background: #f2f2f4; color: #28282c; border: 1px solid #dcdce0; border-radius: 4px;"
        " padding: 5px; }"
        " QPushButton#btnDone { background: #00a0e6; color: white; border: none; border-radius: 4px;"
        " padding: 7px 14px; }"
        " QPushButton#btnClose { color: #55555b; border: none; padding: 7px 14px; }"));
    root->setMinimumWidth(320);
    auto* layout = new QVBoxLayout(root);
    // The label, fields and buttons were made without a parent; the layout of root hands them to
    // root, which then owns and deletes them.
    layout->addWidget(txtPopupTitle);
    layout->addWidget(txtStasheryTitle);
    layout->addWidget(txtStasheryDescription);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnClose);
    buttons->addWidget(btnDone);
    layout->addLayout(buttons);
    connect(btnClose, &QPushButton::clicked, this, [this] {
        Finish(nullptr);
        Close();
    });
    connect(btnDone, &QPushButton::clicked, this, [this] { btnDone_Click(); });
    // Covers a closing that goes through neither button; after a save or a cancel it finds
    // finished set and does nothing.
    connect(this, &PopupControlAppModel::OnClose, this, [this](OnCloseEventArgs&) { Finish(nullptr); });
}

AddEditStasheryPopup::~AddEditStasheryPopup()
{
    // A popup destroyed without having been closed still answers the waiting Show with null.
    Finish(nullptr);
}

void AddEditStasheryPopup::Finish(std::shared_ptr<StasheryItem> item)
{
    if (finished)
        return;
    // Set before the emit, so that a listener that closes or deletes the popup comes back into
    // Finish and returns at the check above.
    finished = true;
    emit Finished(std::move(item));
}

QCoro::Task<void> AddEditStasheryPopup::btnDone_Click()
{
    const QString title = txtStasheryTitle->text().trimmed();
    // A name of blanks only is no name either.
    if (title.isEmpty()) {
        ActionMessages::Show(LocalizedText("error_empty_name", "Name field cannot be empty."));
        co_return;
    }
    // Done can be clicked again while an await is pending; the flag turns that click away, so one
    // popup runs one send at a time.
    if (isRequesting)
        co_return;
    const QString desc = txtStasheryDescription->text().trimmed();
    const bool creating = !updateItem;
    // The coroutine can outlive the popup. lifetime is owned by the popup alone, so once this
    // reference has expired no member may be touched.
    const std::weak_ptr<const int> alive = lifetime;
    isRequesting = true;
    // An earlier send of this same change whose answer never came goes out
    // again only when the service does not have it; one the user has
    // changed since is another change.
    if (unsettled.IsUnsettled() && (title != unsettledTitle || desc != unsettledDesc))
        unsettled.Clear();
    // Still unsettled here means the fields hold the very text that was sent. The lookup then
    // decides: made ends the popup, unknown stops, and absent falls through to a new send. When it
    // was made, isRequesting stays set, so a late click sends nothing.
    if (unsettled.IsUnsettled()) {
        auto settling = SettleAndSay(title, desc, false);
        const bool wasMade = co_await settling;
        if (alive.expired() || wasMade)
            co_return;
        // Lowered for the return below, so that Done stays usable after a failed check. No await
        // lies between this and raising it again, so no click can slip in.
        isRequesting = false;
        // Still unknown: said, and nothing sent.
        if (unsettled.IsUnsettled())
            co_return;
        isRequesting = true;
    }
    if (creating && !unsettled.IsUnsettled()) {
        // The user may already have collections of that title: those are
        // noted first, so that a create whose answer never comes is not
        // taken for one of them. Where they cannot be read, the title
        // alone is looked for afterwards.
        auto reading = CollectionIdsTitled(title);
        const std::optional<QStringList> titled = co_await reading;
        if (alive.expired())
            co_return;
        titledBefore = titled.value_or(QStringList());
    }
    // A new collection's address takes no id.
    auto sending = SendServiceRequest(creating ? &QuorbelRequestUrlConstructor::GetAddStreamUrl
                                               : &QuorbelRequestUrlConstructor::GetRenameStreamUrl,
                                      BaseRequestController::Type::Post, creating ? QString() : updateItem->id(),
                                      RequestParameters{{QStringLiteral("title"), title}, {QStringLiteral("desc"), desc}});
    const ServiceAnswer answer = co_await sending;
    if (alive.expired())
        co_return;
    if (!answer && FailureText::AnswerLost(answer.Failure)) {
        // The service may hold the change: its list, or the collection, is read.
        unsettledTitle = title;
        unsettledDesc = desc;
        // The lookups capture copies and the shared made slot instead of the popup, so they do not
        // depend on its members staying alive. CollectionMade writes the record it finds into that
        // slot, where Saved picks it up.
        if (creating)
            unsettled.Left([title, before = titledBefore, made = made] { return CollectionMade(title, before, made); });
        else
            unsettled.Left([id = updateItem->id(), title, desc] { return CollectionRenamed(id, title, desc); });
        auto settling = SettleAndSay(title, desc, true);
        const bool wasMade = co_await settling;
        if (alive.expired() || wasMade)
            co_return;
        isRequesting = false;
        co_return;
    }
    isRequesting = false;
    // This failure is one that AnswerLost does not count, so nothing is noted as unsettled; the
    // popup stays open with its text for another try.
    if (!answer) {
        ActionMessages::ShowFailure(answer.Failure);
        co_return;
    }
    // A create needs the record out of the answer, since Saved hands it to the caller; a rename
    // already has its record and only needs the answer to be readable and free of an error.
    if (creating) {
        const ResponceHandler<StasheryItem> handler(*answer);
        if (handler.Error() || !handler.Result()) {
            ShowServiceMessage(handler);
            co_return;
        }
        *made = handler.Result();
    } else {
        const ResponceHandler<Responce> handler(*answer);
        if (handler.Error() || !handler.Result()) {
            ActionMessages::Show(LocalizedText("something_wrong", "A network error occurred"));
            co_return;
        }
    }
    Saved(title, desc);
}

// Runs the lookup noted in unsettled and turns its outcome into a message. True tells the caller
// to stop at once, because Saved has closed the popup or the popup no longer exists; false leaves
// it open.
QCoro::Task<bool> AddEditStasheryPopup::SettleAndSay(QString title, QString desc, bool afterLoss)
{
    const std::weak_ptr<const int> alive = lifetime;
    auto settling = unsettled.Settle();
    const UnsettledChange::Outcome outcome = co_await settling;
    if (alive.expired())
        co_return true;
    switch (outcome) {
    case UnsettledChange::Outcome::Made:
        ActionMessages::Show(AppResources::change_made_after_check());
        Saved(title, desc);
        co_return true;
    case UnsettledChange::Outcome::Send:
        // Found missing after the loss: said, and Done sends it again. Found
        // missing before a new send: it goes out now.
        if (afterLoss)
            ActionMessages::Show(AppResources::change_not_made_after_check());
        break;
    case UnsettledChange::Outcome::Unknown:
        ActionMessages::Show(AppResources::change_check_failed());
        break;
    }
    co_return false;
}

void AddEditStasheryPopup::Saved(const QString& title, const QString& desc)
{
    // A null updateItem is what marks a create, so it must stay null until the create is
    // confirmed; only here does it become the new collection.
    if (!updateItem) {
        // Made: the service's answer, or the collection found on it.
        updateItem = *made;
        // The record may come without a photo list; an empty one lets its users count and append
        // without a null check.
        if (!updateItem->photos())
            updateItem->set_photos(std::make_shared<QList<std::shared_ptr<Photo>>>());
        // Only a create changes the number of collections, so the signed-in user's count goes up
        // here, from 4 to 5 for example, and a rename leaves it alone.
        if (const IUserSession* session = IUserSession::Current())
            if (const std::shared_ptr<User> user = session->SignedInUser())
                user->set_Streams_count(user->Streams_count() + 1);
    } else {
        // The record is the caller's own object, edited in place. Doing it only now means that a
        // rename that failed leaves the old title and description showing.
        updateItem->set_title(title);
        updateItem->set_desc(desc);
    }
    // Finish has to come before Close: the OnClose handler finishes with null, and if it ran first
    // the caller would be told that nothing was saved.
    Finish(updateItem);
    Close();
}

} // namespace Quorbel
