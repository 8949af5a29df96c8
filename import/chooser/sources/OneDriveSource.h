#pragma once

#include "api/outside/SkyDriveDataModel.h"
#include "import/chooser/sources/ListingSource.h"
#include "import/chooser/sources/OutsideSource.h"
#include "import/network/BrowsingStack.h"

#include <QString>

#include <memory>
#include <optional>

namespace Quorbel::Controls {

// The user's OneDrive files: albums and folders, each a level of the
// browsing stack, and the photos beside them.
class OneDriveSource final : public ListingSource<SkyDriveDataModel, OutsideSource> {
public:
    explicit OneDriveSource(ChoosePicControlNew& chooser) : ListingSource(chooser, OutsideAccount::Live) {}

    void AddTiles(int first, int last) override;
    QCoro::Task<void> Pick(int index) override;

    QCoro::Task<void> Skydrive_Click();
    bool OneDriveBack();
    const Import::BrowsingStack<SkyDriveDataModel>& OneDriveModels() const { return m_oneDriveModels; }
    // A tapped item: a photo is handed over (or added to the collage) here
    // and gives none; an album or folder gives its listing.
    QCoro::Task<std::shared_ptr<SkyDriveDataModel>> OneDriveItemSelected(SkyDriveData item, int index);

protected:
    // A new visit: the own files, signing in when no token is stored.
    QCoro::Task<void> ListTop() override;

private:
    Import::BrowsingStack<SkyDriveDataModel> m_oneDriveModels;
    // The token the listings shown were asked with.
    std::optional<QString> m_token;
};

} // namespace Quorbel::Controls
