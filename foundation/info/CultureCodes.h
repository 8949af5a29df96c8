#pragma once

#include <QString>

namespace Quorbel {

// The codes of the program's culture and region that reports and analytics
// carry.
class CultureCodes final {
public:
    CultureCodes() = delete;

    // The two-letter ISO language code of the program's culture (the one the
    // shell chose at start, else the system's), lower case; empty when there
    // is none.
    static QString LanguageCode();
    // The two-letter ISO region code of the system, upper case; empty when
    // unknown.
    static QString CountryCode();
};

} // namespace Quorbel
