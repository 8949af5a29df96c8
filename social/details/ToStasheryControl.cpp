/*
 * Offers collections for one photo and carries a pick through to the service. A pick claims
 * isRequesting, settles an earlier add whose answer was lost, sends the request and, when this
 * answer is lost too, asks PhotoInCollection what became of it. Whichever way success is learnt,
 * it goes through Added, which updates the held collection, tells the opener and closes the popup.
 * Both coroutines watch the lifetime member through a weak pointer and stop after a wait when the
 * control is gone. Rows and stasheryItems run in the same order, so a row number is a list index.
 */
#include "social/details/ToStasheryControl.h"

#include "api/actions/ActionMessages.h"
#include "api/answers/FailureText.h"
#include "api/answers/ResponceHandler.h"
#include "api/records/common/LocalizedText.h"
#include "api/records/community/Photo.h"
#include "api/records/community/StasheryItem.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "api/users/SimpleUser.h"
#include "shell/popups/ShowMessage.h"
#include "social/browser/ServiceRequest.h"
#include "social/details/AddEditStasheryPopup.h"
#include "social/details/PhotoInCollection.h"
#include "texts/AppResources.h"
#include "shell/widgets/ThemeIcon.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace Quorbel {

ToStasheryControl::ToStasheryControl()
    : collectionsView(new QListWidget),
      createCollection(new QPushButton(LocalizedText("profile_create_collection_title", "Create Collection")))
{
    setObjectName(QStringLiteral("ToStasheryControl"));
    collectionsView->setObjectName(QStringLiteral("collectionsView"));
    createCollection->setObjectName(QStringLiteral("createCollection"));
    ThemeIcon::Dress(*createCollection, QStringLiteral("list-add"));
    SetPopupSize(QSize(480, 720));
    QWidget* const root = Content();
    root->setObjectName(QStringLiteral("ToStasheryContent"));
    root->setAttribute(Qt::WA_StyledBackground);
    root->setStyleSheet(QStringLiteral(
        "QWidget#ToStasheryContent { background: white; border-radius: 6px; }"
        " QLabel { color: #28282c; font-weight: bold; }"
        " QListWidget { border: none; background: white; color: #28282c; }"
        " QListWidget::item { padding: 10px 6px; border-bottom: 1px solid #ebebee; }"
        " QPushButton#createCollection { background: #00a0e6; color: white; border: none; border-radius: 4px;"
        " padding: 7px 14px; }"));
    auto* layout = new QVBoxLayout(root);
    auto* title = new QLabel(AppResources::image_add_to_collection());
    layout->addWidget(title);
    layout->addWidget(createCollection);
    layout->addWidget(collectionsView, 1);
    connect(createCollection, &QPushButton::clicked, this, [this] { createCollection_Tapped(); });
    connect(collectionsView, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = collectionsView->row(item);
        if (stasheryItems && row >= 0 && row < stasheryItems->size())
            ListViewBase_OnItemClick(stasheryItems->at(row));
    });
}

ToStasheryControl::~ToStasheryControl() = default;

void ToStasheryControl::set_StasheryItems(Collections items)
{
    stasheryItems = std::move(items);
    ShowItems();
}

void ToStasheryControl::ShowItems()
{
    collectionsView->clear();
    if (!stasheryItems)
        return;
    // A null collection still gets an empty row. Skipping it would shift the rows below: with [A,
    // null, B], a click on B would give row 1 and pick the null entry.
    for (const std::shared_ptr<StasheryItem>& collection : std::as_const(*stasheryItems))
        collectionsView->addItem(collection ? QStringLiteral("%1  (%2)").arg(collection->title()).arg(collection->photos_count())
                                            : QString());
}

QCoro::Task<void> ToStasheryControl::createCollection_Tapped()
{
    const std::weak_ptr<const int> alive = lifetime;
    auto creating = AddEditStasheryPopup::Show(LocalizedText("profile_create_collection_title", "Create Collection"),
                                               nullptr);
    std::shared_ptr<StasheryItem> created = co_await creating;
    if (alive.expired() || !created)
        co_return;
    // Without a list from the opener a new one starts here; the opener can reach it through
    // StasheryItems().
    if (!stasheryItems)
        stasheryItems = std::make_shared<QList<std::shared_ptr<StasheryItem>>>();
    // The rows are rebuilt afterwards, so the new collection is row 0 and the other rows move down
    // with their list entries.
    stasheryItems->prepend(std::move(created));
    ShowItems();
}

QCoro::Task<void> ToStasheryControl::ListViewBase_OnItemClick(std::shared_ptr<StasheryItem> collection)
{
    if (isRequesting || !collection || !addingPhoto)
        co_return;
    // Set before the first wait, so a second pick during it returns at the guard above. Each way
    // out below that leaves the control alive has to reset it.
    isRequesting = true;
    const std::weak_ptr<const int> alive = lifetime;
    // The identifier and the photo are held locally, since set_AddingPhoto may change the member
    // while a request is out.
    const QString id = collection->id();
    const std::shared_ptr<Photo> photo = addingPhoto;
    // An earlier add to this collection whose answer never came goes out
    // again only when the service does not have it.
    if (unsettledAdd.IsUnsettled() && unsettledCollection != id)
        unsettledAdd.Clear();
    if (unsettledAdd.IsUnsettled()) {
        auto settling = unsettledAdd.Settle();
        const UnsettledChange::Outcome outcome = co_await settling;
        if (alive.expired())
            co_return;
        if (outcome == UnsettledChange::Outcome::Made) {
            // Released before Added, because Added closes the popup and nothing of the control is
            // used after that.
            isRequesting = false;
            Added(id, photo, AppResources::change_made_after_check());
            co_return;
        }
        if (outcome == UnsettledChange::Outcome::Unknown) {
            isRequesting = false;
            ActionMessages::Show(AppResources::change_check_failed());
            co_return;
        }
    }
    // Reached with nothing unsettled, or with the outcome Send: the service was asked and does not
    // have the add.
    auto sending = SendServiceRequest(&QuorbelRequestUrlConstructor::GetPhotoToStreamAdderUrl,
                                      BaseRequestController::Type::Post, id,
                                      RequestParameters{{QStringLiteral("photo_id"), photo->id()}});
    const ServiceAnswer answer = co_await sending;
    if (alive.expired())
        co_return;
    if (!answer && FailureText::AnswerLost(answer.Failure)) {
        // The service may hold the add: the photo's collections are read.
        unsettledCollection = id;
        // The question is kept for a later pick, past the end of this coroutine, so it captures
        // both identifiers by value.
        unsettledAdd.Left([photoId = photo->id(), id] { return PhotoInCollection(photoId, id); });
        auto settling = unsettledAdd.Settle();
        const UnsettledChange::Outcome outcome = co_await settling;
        if (alive.expired())
            co_return;
        isRequesting = false;
        switch (outcome) {
        case UnsettledChange::Outcome::Made:
            Added(id, photo, AppResources::change_made_after_check());
            break;
        // Nothing is sent again here; the user picks once more to repeat the add.
        case UnsettledChange::Outcome::Send:
            ActionMessages::Show(AppResources::change_not_made_after_check());
            break;
        case UnsettledChange::Outcome::Unknown:
            ActionMessages::Show(AppResources::change_check_failed());
            break;
        }
        co_return;
    }
    isRequesting = false;
    if (!answer) {
        ActionMessages::ShowFailure(answer.Failure);
        co_return;
    }
    const ResponceHandler<Responce> handler(*answer);
    if (handler.Error() || !handler.Result()) {
        // Without a result the reason is empty, so the blocked case below needs a result, and
        // ShowServiceMessage takes the case without one. A result with another reason gets the
        // general text.
        const QString reason = handler.Result() ? handler.Result()->reason() : QString();
        if (reason == QLatin1String("user_action_blocked"))
            ActionMessages::Show(LocalizedText("user_blocked_you", "%s blocked you.",
                                               photo->user() ? photo->user()->usernameShowXAml() : QString()));
        else if (!handler.Result())
            ShowServiceMessage(handler);
        else
            ActionMessages::Show(LocalizedText("something_wrong", "Something went wrong."));
        co_return;
    }
    Added(id, photo, LocalizedText("gen_success", "Success"));
}

void ToStasheryControl::Added(const QString& collectionId, const std::shared_ptr<Photo>& photo, const QString& notice)
{
    unsettledAdd.Clear();
    if (stasheryItems) {
        for (const std::shared_ptr<StasheryItem>& held : std::as_const(*stasheryItems)) {
            if (held && held->id() == collectionId) {
                // A collection may come without a photo list; one is then made and set.
                // UserCollections::CanTake reads this list, so the collection is no longer offered
                // for the same photo.
                auto photos = held->photos() ? held->photos() : std::make_shared<QList<std::shared_ptr<Photo>>>();
                photos->append(photo);
                held->set_photos(photos);
                break;
            }
        }
    }
    ShowMessage::ShowPopup(notice);
    // The signal goes out before Close, so an opener hears of the add ahead of the closing.
    emit PhotoAddedToStashery(true);
    Close();
}

} // namespace Quorbel
