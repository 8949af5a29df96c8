#pragma once

#include "social/feed/MyNetworkPage.h"

namespace Quorbel {

// The feed cards' popups: sharing and editing details through the installed
// publishing popups (left disabled when those do not offer them), the report
// popup, the details tabs and the add-to-collection control.
struct FeedCardOpeners {
    static MyNetworkPage::CardOpeners Make();
    static void Install() { MyNetworkPage::SetCardOpeners(Make()); }
};

} // namespace Quorbel
