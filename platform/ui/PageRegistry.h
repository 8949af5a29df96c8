#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace Quorbel::Platform {

class Page;

// The process-wide table of page types by name: frames create pages only from
// registered names, so a saved navigation state or a navigation string can
// name nothing else.
class PageRegistry {
public:
    using Factory = std::function<std::unique_ptr<Page>()>;

    PageRegistry() = delete;

    // Registers (or replaces) the factory of a page type name. An empty name
    // or a missing factory is refused.
    static void Register(const QString& pageType, Factory factory);

    template<typename T>
    static void Register(const QString& pageType)
    {
        Register(pageType, [] { return std::make_unique<T>(); });
    }

    static bool IsRegistered(const QString& pageType);
    static QStringList RegisteredTypes();

    // A new page of the type; fails with std::invalid_argument for a name that
    // is not registered.
    static std::unique_ptr<Page> Create(const QString& pageType);
};

} // namespace Quorbel::Platform
