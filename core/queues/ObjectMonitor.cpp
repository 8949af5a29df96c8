/*
 * Register and ToString each take the one non-recursive mutex, so AddCategory relies on its
 * caller's lock and must not lock again.
 */
#include "core/queues/ObjectMonitor.h"

namespace Quorbel {
namespace {

const QString Rule(54, u'/');

} // namespace

ObjectMonitor& ObjectMonitor::Instance()
{
    static ObjectMonitor instance;
    return instance;
}

void ObjectMonitor::Register(const QString& category, std::shared_ptr<void> obj)
{
    const std::lock_guard lock(m_lock);
    AddCategory(category).Add(std::move(obj));
}

Collection::ReferenceList<void>& ObjectMonitor::AddCategory(const QString& category)
{
    // A linear search over a vector keeps the insertion order that the report prints.
    for (auto& [name, objects] : m_objectCategories) {
        if (name == category)
            return objects;
    }
    // Adding another category may reallocate the vector and invalidate this reference, so Register
    // uses it at once under the lock.
    return m_objectCategories.emplace_back(category, Collection::ReferenceList<void>(false)).second;
}

QString ObjectMonitor::ToString()
{
    const std::lock_guard lock(m_lock);
    QString report = QStringLiteral("\t\tObjectMonitor info\n") + Rule + u'\n';
    for (auto& [name, objects] : m_objectCategories)
        report += u'\t' + name + u'(' + QString::number(objects.Count()) + QStringLiteral(")\n");
    return report + Rule + u'\n';
}

} // namespace Quorbel
