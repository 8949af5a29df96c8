/*
 * Maps type names to factories in one table shared by all callers and builds items from it; a name
 * has to be registered before Create is called with it.
 */
#include "editor/sprites/SpriteRegistry.h"

#include "editor/sprites/Sprite3D.h"
#include "editor/sprites/SpriteNew.h"

#include <QHash>

#include <stdexcept>

namespace Quorbel::Editor {

namespace {

// Items live on the UI thread only, so the table needs no lock.
QHash<QString, SpriteRegistry::Factory>& Factories()
{
    // Built on first use, so registration also works during static initialisation.
    static QHash<QString, SpriteRegistry::Factory> factories;
    return factories;
}

} // namespace

void SpriteRegistry::Register(const QString& typeName, Factory factory)
{
    if (typeName.isEmpty())
        throw std::invalid_argument("SpriteRegistry: an item type needs a name");
    if (!factory)
        throw std::invalid_argument("SpriteRegistry: no factory for item type " + typeName.toStdString());
    Factories().insert(typeName, std::move(factory));
}

bool SpriteRegistry::IsRegistered(const QString& typeName) { return Factories().contains(typeName); }

std::unique_ptr<SpriteBase> SpriteRegistry::Create(const QString& typeName)
{
    // constFind leaves the table unchanged on a miss, where operator[] would insert an empty
    // factory.
    const auto found = Factories().constFind(typeName);
    if (found == Factories().constEnd())
        throw std::invalid_argument("SpriteRegistry: item type \"" + typeName.toStdString() + "\" is not registered");
    return (*found)();
}

void SpriteRegistry::RegisterPerspectiveSprites()
{
    // A second call just replaces both entries with equal ones.
    Register<SpriteNew>(QStringLiteral("SpriteNew"));
    Register<Sprite3D>(QStringLiteral("Sprite3D"));
}

} // namespace Quorbel::Editor
