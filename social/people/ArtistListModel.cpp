/*
 * Adds to the paged NetworkDataModel what the people pages need: a ready-made suggestions list,
 * single-row edits and a full replacement. Paging goes through the controller handed to the
 * constructor. Remove and Insert work as a pair, since the index the first returns is where the
 * second puts the same user back.
 */
#include "social/people/ArtistListModel.h"

#include "api/requests/PagingRequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "api/users/User.h"
#include "social/people/CommunityPageSupport.h"

namespace Quorbel {

ArtistListModel::ArtistListModel(std::shared_ptr<BaseRequestController> controller, QObject* parent)
    : NetworkDataModel<ArtistItem>(std::move(controller), parent)
{
}

ArtistListModel* ArtistListModel::Suggestions(QObject* parent)
{
    auto request = std::make_shared<PagingRequestController>(&QuorbelRequestUrlConstructor::GetSuggestedUsersUrl,
                                                             BaseRequestController::Type::Get);
    request->SetPageSize(SuggestionsPageSize);
    request->PageSizeKey = QStringLiteral("limit");
    request->OffestKey = QStringLiteral("offset");
    // The address names no one: the service knows whose suggestions by the
    // key; the id travels with the request's own values.
    if (const std::shared_ptr<User> user = CommunityPageSupport::SignedInUser())
        request->Parameters().Set(QStringLiteral("id"), user->id());
    return new ArtistListModel(std::move(request), parent);
}

// The lookup compares shared pointers, so it finds only the very object that was listed, not
// another record with the same id.
int ArtistListModel::Remove(const std::shared_ptr<ArtistItem>& user)
{
    const int index = static_cast<int>(Items().indexOf(user));
    RemoveItemAt(index);
    return index;
}

void ArtistListModel::Insert(int index, std::shared_ptr<ArtistItem> user) { InsertItem(index, std::move(user)); }

// Each user goes in at the current row count, which keeps the order of users; an empty list leaves
// the model empty.
void ArtistListModel::ReplaceAll(const QList<std::shared_ptr<ArtistItem>>& users)
{
    ClearItems();
    for (const auto& user : users)
        InsertItem(rowCount(), user);
}

} // namespace Quorbel
