#pragma once

#include <QString>

namespace Quorbel::Shop {

// Package addresses come from downloaded settings, so only the forms the shop
// can trust are fetched: https, plain http to the loopback host (local test
// servers), and the program's own "ms-appx:///" package files.
class PackageAddressPolicy {
public:
    PackageAddressPolicy() = delete;

    static bool IsAllowed(const QString& address);
    // Throws IO::NotSupportedException for an address IsAllowed refuses.
    static void Check(const QString& address);
};

} // namespace Quorbel::Shop
