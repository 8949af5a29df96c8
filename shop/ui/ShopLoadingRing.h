#pragma once

namespace Quorbel {
class LoadingControl;
}

namespace Quorbel::Shop {

// The turning ring a shop list shows in its own place while it loads, with
// the word "Loading…" under it (also its accessible name), so that a list
// whose answer is slow to come never looks empty. Dims nothing; hidden until
// its list shows it (LoadingControl::SetIsVisible).
LoadingControl* NewShopLoadingRing();

} // namespace Quorbel::Shop
