#pragma once

#include "api/outside/InstagramDataModel.h"
#include "import/chooser/sources/ListingSource.h"
#include "import/chooser/sources/OutsideSource.h"

namespace Quorbel::Controls {

// The user's recent Instagram posts.
class InstagramSource final : public ListingSource<InstagramDataModel, OutsideSource> {
public:
    explicit InstagramSource(ChoosePicControlNew& chooser) : ListingSource(chooser, OutsideAccount::Instagram) {}

    void AddTiles(int first, int last) override;
    QCoro::Task<void> Pick(int index) override;

    QCoro::Task<void> Instagran_Click();

protected:
    // The recent posts, signing in when no token is stored.
    QCoro::Task<void> ListTop() override;
};

} // namespace Quorbel::Controls
