#pragma once

#include <functional>

namespace Quorbel::Network::DataModel {

// Whether the device has internet access, asked on every call. The list
// states read it to tell an empty list from one that could not load.
class InternetAccess {
public:
    // Reachability from the system's network information; when the system
    // cannot tell (no backend, unknown state) the device counts as online, so
    // that an empty list still shows its no-data text.
    static bool IsOnline();

    // Replaces the system's answer (tests, or a program that knows better);
    // an empty function restores it.
    static void SetProbe(std::function<bool()> probe);
};

} // namespace Quorbel::Network::DataModel
