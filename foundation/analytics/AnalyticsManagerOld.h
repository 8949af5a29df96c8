#pragma once

namespace Quorbel {

class AnalyticsManager;

// The older analytics pipeline: the same sessions, cycles and uploads as the
// current manager, over AnalyticsFileManagerOld and without the events'
// attributes. Nothing in the program starts it.
class AnalyticsManagerOld final {
public:
    AnalyticsManagerOld() = delete;

    static AnalyticsManager& Instance();
};

} // namespace Quorbel
