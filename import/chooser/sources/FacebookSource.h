#pragma once

#include "api/outside/FbDataModel.h"
#include "import/chooser/sources/ListingSource.h"
#include "import/chooser/sources/OutsideSource.h"
#include "import/network/BrowsingStack.h"

#include <memory>

namespace Quorbel::Controls {

// The user's Facebook albums, and the photos of the album tapped.
class FacebookSource final : public ListingSource<FbDataModel<FBItem>, OutsideSource> {
public:
    using FacebookList = FbDataModel<FBItem>;

    explicit FacebookSource(ChoosePicControlNew& chooser) : ListingSource(chooser, OutsideAccount::Facebook) {}

    void AddTiles(int first, int last) override;
    QCoro::Task<void> Pick(int index) override;
    // Facebook's lists sign in again themselves (WatchedFacebookList).
    QCoro::Task<void> TokenRefused() override;

    QCoro::Task<void> Facebook_Click();
    bool FacebookBackToAlbum();
    const Import::BrowsingStack<FacebookList>& FacebookModels() const { return m_facebookModels; }

protected:
    // A new visit: the albums, signing in when no token is stored; a back
    // step never returns into an earlier visit.
    QCoro::Task<void> ListTop() override;

private:
    // A list whose token Facebook refused signs in again and, with the new
    // token, loads once more.
    std::shared_ptr<FacebookList> WatchedFacebookList(std::shared_ptr<FacebookList> listing);
    QCoro::Task<void> SignInToFacebookAgain(std::weak_ptr<FacebookList> refused);

    Import::BrowsingStack<FacebookList> m_facebookModels;
};

} // namespace Quorbel::Controls
