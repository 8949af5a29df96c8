#include "SubsystemInstalls.h"

#include "social/browser/ImageGraphPage.h"
#include "social/details/PhotoDetailsPopup.h"
#include "social/explore/ActionableExplorePage.h"
#include "social/feed/MyNetworkPage.h"
#include "social/hashtags/HashtagPage.h"
#include "social/hashtags/TagPage.h"
#include "social/photos/PhotoListPage.h"
#include "social/photos/PhotoPage.h"
#include "social/search/SearchResultsPage.h"
#include "social/search/StickerPage.h"

namespace Quorbel {

void InstallCommunityPages()
{
    ImageGraphPage::RegisterPageType();
    HashtagPage::RegisterPageType();
    TagPage::RegisterPageType();
    StickerPage::RegisterPageType();
    SearchResultsPage::RegisterPageType();
    PhotoDetailsPopup::InstallRichTextOpener();
    MyNetworkPage::RegisterPageType();
    ActionableExplorePage::RegisterPageType();
    PhotoPage::RegisterPageType();
    PhotoListPage::RegisterPageType();
}

} // namespace Quorbel
