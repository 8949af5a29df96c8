#pragma once

namespace Quorbel::Platform {

// Why an ad request gave no ad.
enum class AdErrorCode {
    Unknown = 0,
    NoAdAvailable = 1,
    NetworkConnectionFailure = 2,
};

} // namespace Quorbel::Platform
