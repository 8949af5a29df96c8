#pragma once

#include <QString>

#include <functional>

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
};

} // namespace Quorbel::Platform
