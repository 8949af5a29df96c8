#pragma once

namespace Quorbel {

// The sections of the home page, in the order of its tab buttons.
enum class HomePageTab {
    MyNetwork = 0,
    Explore = 1,
    Contest = 2,
    Profile = 3,
    None = 4,
};

} // namespace Quorbel
