#pragma once

#include "api/lists/NetworkDataModel.h"
#include "api/records/community/ArtistItem.h"

#include <memory>

namespace Quorbel {

// Users of one kind with a few of their photos, paged; a followed user
// leaves the list at once and comes back where it was when the follow failed.
class ArtistListModel : public Network::DataModel::NetworkDataModel<ArtistItem> {
    Q_OBJECT

public:
    static constexpr int SuggestionsPageSize = 30;

    explicit ArtistListModel(std::shared_ptr<BaseRequestController> controller, QObject* parent = nullptr);
    // The people suggested to the signed-in user, 30 a page; the first page
    // is on its way.
    static ArtistListModel* Suggestions(QObject* parent);

    // The index the user had, or -1 when it was not listed.
    int Remove(const std::shared_ptr<ArtistItem>& user);
    void Insert(int index, std::shared_ptr<ArtistItem> user);
    // For a list found in one lookup: these users instead of any before.
    void ReplaceAll(const QList<std::shared_ptr<ArtistItem>>& users);
};

} // namespace Quorbel
