/*
 * Works out how much memory the process may use and how much it holds, from small files under
 * /proc and /sys and from sysconf, and grades one against the other. Inside the helpers 0 stands
 * for "no limit" or "unknown", so a failed read passes on to the next source instead of raising an
 * error. Nothing is cached: each query reads the setting and the files again.
 */
#include "foundation/info/MemoryManager.h"

#include "foundation/settings/LocalStorageManager.h"

#include <QFile>

#include <unistd.h>

#include <algorithm>

namespace Quorbel {

namespace {

QByteArray ReadSmallFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Takes at most 4096 bytes. Trimming drops the closing newline, which would otherwise stick to
    // the last path or number.
    return file.read(4096).trimmed();
}

// The cgroup v2 path of the process ("0::/user.slice/..."), empty without one.
QString OwnCgroupPath()
{
    const QList<QByteArray> lines = ReadSmallFile(QStringLiteral("/proc/self/cgroup")).split('\n');
    for (const QByteArray& line : lines) {
        if (line.startsWith("0::"))
            return QString::fromUtf8(line.mid(3));
    }
    return {};
}

quint64 CgroupLimit()
{
    const QString own = OwnCgroupPath();
    const QStringList candidates{
        QStringLiteral("/sys/fs/cgroup%1/memory.max").arg(own),
        QStringLiteral("/sys/fs/cgroup/memory.max"),
        QStringLiteral("/sys/fs/cgroup/memory/memory.limit_in_bytes"),
    };
    // The first file that yields a limit wins, so the process's own group goes before the root and
    // the v1 file. With an empty own path the first two candidates are the same file.
    for (const QString& path : candidates) {
        if (const quint64 limit = MemoryManager::ParseCgroupLimit(ReadSmallFile(path)))
            return limit;
    }
    return 0;
}

quint64 PhysicalMemory()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? quint64(pages) * quint64(pageSize) : 0;
}

} // namespace

quint64 MemoryManager::ParseCgroupLimit(const QByteArray& text)
{
    bool ok = false;
    // "max" and an empty read both leave ok false and so become 0, the value CgroupLimit skips.
    const quint64 value = text.trimmed().toULongLong(&ok);
    // cgroup v1 writes "no limit" as the largest page-aligned 63-bit number.
    if (!ok || value == 0 || value >= (quint64(1) << 62))
        return 0;
    return value;
}

quint64 MemoryManager::AppMemoryUsageLimit()
{
    qint64 overridden = 0;
    // A stored 0 is a valid override: the limit is then 0 and LevelFor gives OverLimit for any
    // usage above 0. A negative value is ignored.
    if (LocalStorageManager::TryGetValue(LimitOverrideKey, overridden) && overridden >= 0)
        return quint64(overridden);
    const quint64 physical = PhysicalMemory();
    const quint64 cgroup = CgroupLimit();
    if (cgroup == 0)
        return physical;
    // A cgroup limit may be set above the installed memory, hence the smaller of the two.
    return physical == 0 ? cgroup : std::min(cgroup, physical);
}

quint64 MemoryManager::AppMemoryUsage()
{
    // statm: total and resident pages.
    const QList<QByteArray> fields = ReadSmallFile(QStringLiteral("/proc/self/statm")).split(' ');
    // An unreadable file splits into a single empty field and is reported as a usage of 0.
    if (fields.size() < 2)
        return 0;
    return fields[1].toULongLong() * quint64(sysconf(_SC_PAGESIZE));
}

MemoryManager::AppMemoryUsageLevel MemoryManager::LevelFor(quint64 usage, quint64 limit)
{
    if (usage > limit)
        return AppMemoryUsageLevel::OverLimit;
    // A limit of 0 gets this far only with a usage of 0; the fixed share avoids 0/0 and gives
    // High. Otherwise 400 of 800 is 0.5 and already Medium.
    const double share = limit == 0 ? 1.0 : double(usage) / double(limit);
    if (share < 0.5)
        return AppMemoryUsageLevel::Low;
    if (share < 0.8)
        return AppMemoryUsageLevel::Medium;
    return AppMemoryUsageLevel::High;
}

MemoryManager::AppMemoryUsageLevel MemoryManager::GetAppMemoryUsageLevel()
{
    return LevelFor(AppMemoryUsage(), AppMemoryUsageLimit());
}

QString MemoryManager::LevelName(AppMemoryUsageLevel level)
{
    switch (level) {
    case AppMemoryUsageLevel::Low: return QStringLiteral("Low");
    case AppMemoryUsageLevel::Medium: return QStringLiteral("Medium");
    case AppMemoryUsageLevel::High: return QStringLiteral("High");
    case AppMemoryUsageLevel::OverLimit: break;
    }
    return QStringLiteral("OverLimit");
}

} // namespace Quorbel
