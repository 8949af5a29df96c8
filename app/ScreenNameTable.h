#pragma once

#include <QString>

namespace Quorbel {

// What a user calls each page (by its registered type name) and each popup
// (by its type's name), from the text table in the user's language: the name
// a screen reader says of one that shows no title or subject of its own.
// The program hands it to the pages' frames and the popups at start
// (Platform::ScreenNames).
class ScreenNameTable {
public:
    ScreenNameTable() = delete;

    // The name of the type, empty for a type the table does not know.
    static QString Of(const QString& type);
};

} // namespace Quorbel
