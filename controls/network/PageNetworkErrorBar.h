#pragma once

namespace Quorbel {

class BasePage;
class NetworkErrorControl;

// The no-network bar of every page with the standard chrome: a
// NetworkErrorControl over the page's content that follows the page's model
// (the list model behind it), says why the list failed and retries through
// the model's reload command.
class PageNetworkErrorBar final {
public:
    PageNetworkErrorBar() = delete;

    // Pages built from now on get the bar. Once, at start-up.
    static void Install();
    // The bar for one page, owned by it.
    static NetworkErrorControl* Make(BasePage& page);
};

} // namespace Quorbel
