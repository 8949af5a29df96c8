#pragma once

#include <QString>

#include <functional>

class QObject;

namespace Quorbel::Platform {

// What a user calls a page or popup of a type ("Settings", "Crop"), in the
// user's language: what a screen reader says of one that shows no title or
// subject of its own. The texts are the program's, so the program gives the
// table; without one, or for a type it does not know, the name is empty.
class ScreenNames {
public:
    using Table = std::function<QString(const QString& type)>;

    ScreenNames() = delete;

    static void Set(Table table);
    static QString Of(const QString& type);

    // The type's own name without its namespaces ("SettingsPage"): what the
    // walks that drive the program through the accessibility tree know a
    // page or popup by, as its accessible description.
    static QString TypeOf(const QObject& object);
};

} // namespace Quorbel::Platform
