#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace Quorbel::Editor {

class SpriteBase;

// The item types that can be made by name, as a view that lays out items
// names them. The perspective items are made this way only.
class SpriteRegistry {
public:
    using Factory = std::function<std::unique_ptr<SpriteBase>()>;

    SpriteRegistry() = delete;

    // Registers (or replaces) a type; an empty name or no factory is refused
    // (std::invalid_argument).
    static void Register(const QString& typeName, Factory factory);

    template<typename T>
    static void Register(const QString& typeName)
    {
        Register(typeName, [] { return std::make_unique<T>(); });
    }

    static bool IsRegistered(const QString& typeName);

    // A new item of the type; std::invalid_argument for a name not registered.
    static std::unique_ptr<SpriteBase> Create(const QString& typeName);

    // "SpriteNew" and "Sprite3D".
    static void RegisterPerspectiveSprites();
};

} // namespace Quorbel::Editor
