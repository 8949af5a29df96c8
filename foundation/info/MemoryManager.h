#pragma once

#include <QString>
#include <QtGlobal>

namespace Quorbel {

// The memory the program may use and uses. The limit is the process's cgroup
// memory limit when there is one, else the physical memory; the local setting
// "AppMemoryUsageLimitOverride" (bytes, 64-bit) replaces both, for tests.
class MemoryManager {
public:
    enum class AppMemoryUsageLevel { Low, Medium, High, OverLimit };

    static inline const QString LimitOverrideKey = QStringLiteral("AppMemoryUsageLimitOverride");

    static quint64 AppMemoryUsageLimit();
    // The resident memory of the process.
    static quint64 AppMemoryUsage();
    // Below 50 % of the limit Low, below 80 % Medium, up to the limit High.
    static AppMemoryUsageLevel GetAppMemoryUsageLevel();
    static AppMemoryUsageLevel LevelFor(quint64 usage, quint64 limit);
    static QString LevelName(AppMemoryUsageLevel level);

    // The limit of a cgroup memory file ("max" or a v1 value near 2^63 is no
    // limit); 0 for no limit or an unreadable text.
    static quint64 ParseCgroupLimit(const QByteArray& text);
};

} // namespace Quorbel
