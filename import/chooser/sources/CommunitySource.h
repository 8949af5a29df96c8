#pragma once

#include "import/chooser/sources/ListingSource.h"
#include "import/network/CommunityPhotoLists.h"

#include <QString>

#include <optional>

namespace Quorbel::Controls {

// The community's photos: the user's own ("Quorbel") and the Reworkable
// feed with its search.
class CommunitySource final : public ListingSource<Import::CommunityPhotoList> {
public:
    explicit CommunitySource(ChoosePicControlNew& chooser) : ListingSource(chooser) {}

    void AddTiles(int first, int last) override;
    QCoro::Task<void> Pick(int index) override;

    QCoro::Task<void> Quorbel_Click();
    QCoro::Task<void> Reworkable_Click();
    // The Reworkable feed filtered by queryText (all of it when empty).
    void GetRWKImages(const QString& queryText);
    // Searches the Reworkable feed for the search box's text, unless the
    // grid already shows that text's results.
    void SearchInRWK();
    // The text whose Reworkable results the grid shows; unset until the feed
    // is first opened, empty for the unfiltered feed.
    const std::optional<QString>& QueryText() const { return m_queryText; }

private:
    std::optional<QString> m_queryText;
};

} // namespace Quorbel::Controls
