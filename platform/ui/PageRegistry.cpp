/*
 * Keeps one map from page type names to factories, guarded by a mutex. Register fills it, and the
 * other methods look names up in it. A name must be registered before Create is called for it, or
 * Create throws.
 */
#include "platform/ui/PageRegistry.h"

#include "platform/ui/Page.h"

#include <stdexcept>

namespace Quorbel::Platform {

namespace {

struct Table {
    std::mutex mutex;
    std::unordered_map<QString, PageRegistry::Factory> factories;
};

Table& TheTable()
{
    // Built on the first call, and thread-safely, so even a registration made during static
    // initialisation finds the table ready.
    static Table table;
    return table;
}

} // namespace

void PageRegistry::Register(const QString& pageType, Factory factory)
{
    if (pageType.isEmpty())
        throw std::invalid_argument("PageRegistry: a page type needs a name");
    if (!factory)
        throw std::invalid_argument("PageRegistry: no factory for page type " + pageType.toStdString());
    auto& table = TheTable();
    const std::lock_guard lock(table.mutex);
    table.factories.insert_or_assign(pageType, std::move(factory));
}

bool PageRegistry::IsRegistered(const QString& pageType)
{
    auto& table = TheTable();
    const std::lock_guard lock(table.mutex);
    return table.factories.contains(pageType);
}

QStringList PageRegistry::RegisteredTypes()
{
    auto& table = TheTable();
    const std::lock_guard lock(table.mutex);
    QStringList names;
    for (const auto& [name, factory] : table.factories)
        names.append(name);
    // The map has no fixed order; sorting gives callers a stable list.
    names.sort();
    return names;
}

std::unique_ptr<Page> PageRegistry::Create(const QString& pageType)
{
    // Copied under the lock but run after its release: the mutex is not recursive, so a factory
    // that used the registry itself would deadlock.
    Factory factory;
    {
        auto& table = TheTable();
        const std::lock_guard lock(table.mutex);
        const auto found = table.factories.find(pageType);
        if (found == table.factories.end())
            throw std::invalid_argument("PageRegistry: page type \"" + pageType.toStdString() + "\" is not registered");
        factory = found->second;
    }
    auto page = factory();
    if (!page)
        throw std::runtime_error("PageRegistry: the factory of \"" + pageType.toStdString() + "\" made no page");
    return page;
}

} // namespace Quorbel::Platform
