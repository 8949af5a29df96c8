/*
 * Keeps the signed-in user's collections and feeds them to the popup that adds a photo to one.
 * Load fills the shared holder once, CanTake filters a list down to what suits a photo, and
 * ShowControl puts such a list into a ToStasheryControl and ties its signals to the caller's
 * callbacks.
 */
#include "social/details/UserCollections.h"

#include "api/actions/ActionMessages.h"
#include "api/answers/ResponceHandlerArray.h"
#include "api/records/community/Photo.h"
#include "api/records/community/StasheryItem.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "api/users/IUserSession.h"
#include "shell/window/AppModel.h"
#include "social/browser/ServiceRequest.h"
#include "social/details/ToStasheryControl.h"

#include <algorithm>

namespace Quorbel {

UserCollections::UserCollections() : items(std::make_shared<Collections>()) {}

UserCollections::~UserCollections() = default;

QCoro::Task<bool> UserCollections::Load()
{
    // Checked ahead of the kept list, so a list loaded earlier is not reported as ready once
    // nobody is signed in.
    if (const IUserSession* session = IUserSession::Current(); !session || !session->IsRegistered())
        co_return false;
    // A null list means not loaded; an empty one is loaded and is not asked for again.
    if (*items)
        co_return true;
    // From here on only this copy of the holder is used, not the object, which may be gone when
    // the answer comes.
    const std::shared_ptr<Collections> into = items;
    auto sending = SendServiceRequest(&QuorbelRequestUrlConstructor::GetUserStreamsUrl,
                                      BaseRequestController::Type::Get, QStringLiteral("me"));
    const ServiceAnswer answer = co_await sending;
    if (!answer) {
        ActionMessages::ShowFailure(answer.Failure);
        co_return false;
    }
    const ResponceHandlerArray<StasheryItem> handler(*answer);
    if (handler.Error()) {
        ShowServiceMessage(handler);
        co_return false;
    }
    *into = std::make_shared<QList<std::shared_ptr<StasheryItem>>>(handler.Response());
    co_return true;
}

UserCollections::Collections UserCollections::CanTake(const QList<std::shared_ptr<StasheryItem>>& collections,
                                                      const Photo& photo)
{
    const QString photoId = photo.id();
    auto offered = std::make_shared<QList<std::shared_ptr<StasheryItem>>>();
    for (const std::shared_ptr<StasheryItem>& collection : collections) {
        if (!collection || collection->IsReadOnly)
            continue;
        // Photos are matched by identifier, since the same photo may be held as another object. A
        // collection with no photo list counts as not holding it.
        const auto& held = collection->photos();
        const bool holds = held && std::any_of(held->cbegin(), held->cend(), [&](const std::shared_ptr<Photo>& each) {
                               return each && each->id() == photoId;
                           });
        if (!holds)
            offered->append(collection);
    }
    return offered;
}

ToStasheryControl* UserCollections::ShowControl(Collections offered, std::shared_ptr<Photo> photo,
                                                std::function<void()> added, std::function<void()> closed)
{
    auto* control = new ToStasheryControl;
    control->set_StasheryItems(std::move(offered));
    control->set_AddingPhoto(std::move(photo));
    // The control is the context of both connections, so the callbacks go when it does.
    QObject::connect(control, &PopupControlAppModel::OnClose, control,
                     [closed = std::move(closed)](OnCloseEventArgs&) {
                         if (closed)
                             closed();
                     });
    QObject::connect(control, &ToStasheryControl::PhotoAddedToStashery, control,
                     [added = std::move(added)](bool isAdded) {
                         if (isAdded && added)
                             added();
                     });
    control->ShowOnRoot(AppModel::CurrentModel().IsPhone(), HorizontalAlignment::Center, VerticalAlignment::Center,
                        false);
    return control;
}

} // namespace Quorbel
