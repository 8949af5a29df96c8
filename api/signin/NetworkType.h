#pragma once

#include <QString>

#include <optional>

namespace Quorbel {

// The account provider of a sign-in. Its form text ("provider" field of every
// sign-in and sign-up) is the member name in lower case.
enum class NetworkType {
    Site = 0,
    Facebook = 1,
    Google = 2,
    Microsoft = 3,
    Noversion = 4,
    DropBox = 5,
    Instagram = 6,
};

// "site", "facebook", …, "noversion"; raises std::invalid_argument for a
// value outside the enumeration.
QString ProviderFormText(NetworkType provider);

// Exact, case-sensitive: "site", "facebook", "google", "microsoft", "dropbox",
// "instagram" give their members; any other text gives Noversion.
NetworkType NetworkTypeByString(const QString& type);

// The provider name analytics logs: "quorbel", "facebook", "google",
// "microsoft"; nothing for every other provider.
std::optional<QString> GetProviderForAnalytics(NetworkType provider);

} // namespace Quorbel
