#pragma once

#include "core/collections/ReferenceList.h"
#include "core/diagnostics/DebugHelper.h"

#include <QString>

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Quorbel {

// A diagnostic registry that counts live objects by category through weak
// references and renders the counts as a short report. Objects reach it
// through ObjectMonitorExt::AddToObjectMonitor, which registers only while the
// debug output ("quorbel.debug") is on. Thread-safe.
class ObjectMonitor {
public:
    struct DefaultCategories {
        static inline const QString Page = QStringLiteral("Page");
        static inline const QString Bitmap = QStringLiteral("Bitmap");
        static inline const QString Stream = QStringLiteral("Stream");
        static inline const QString DirectX = QStringLiteral("DirectX");
        static inline const QString Interop = QStringLiteral("Interop");
        static inline const QString Other = QStringLiteral("Other");
    };

    static ObjectMonitor& Instance();

    // Holds obj weakly under category, which is added when it is new.
    void Register(const QString& category, std::shared_ptr<void> obj);

    // "\t\tObjectMonitor info", 54 slashes, one "\t<category>(<live count>)"
    // line per category in the order they were added, 54 slashes; each line
    // ends with "\n".
    QString ToString();

private:
    ObjectMonitor() = default;

    // Under the lock. An existing category keeps its list.
    Collection::ReferenceList<void>& AddCategory(const QString& category);

    std::mutex m_lock;
    std::vector<std::pair<QString, Collection::ReferenceList<void>>> m_objectCategories;
};

struct ObjectMonitorExt {
    ObjectMonitorExt() = delete;

    // Gives obj back; registers it with the monitor while the debug output is on.
    template<typename T>
    static std::shared_ptr<T> AddToObjectMonitor(std::shared_ptr<T> obj, const QString& category)
    {
        if (obj && lcQuorbelDebug().isDebugEnabled())
            ObjectMonitor::Instance().Register(category, obj);
        return obj;
    }
};

} // namespace Quorbel
