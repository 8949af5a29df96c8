#pragma once

#include "tests/support/NoIconTheme.h"

#include <QtGlobal>

namespace Quorbel::Testing {

// The desktop without an icon theme, with the program's own pictures read
// where the installed program finds them: every icon a page shows comes from
// its packaged SVG. Needs QUORBEL_SOURCE_ASSETS, the source tree's assets.
class PackagedIconsOnly : public NoIconTheme {
public:
    PackagedIconsOnly() { qputenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS); }
    ~PackagedIconsOnly() { qunsetenv("QUORBEL_ASSETS"); }
    PackagedIconsOnly(const PackagedIconsOnly&) = delete;
    PackagedIconsOnly& operator=(const PackagedIconsOnly&) = delete;
};

} // namespace Quorbel::Testing
