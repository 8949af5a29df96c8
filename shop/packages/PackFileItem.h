#pragma once

#include <QString>

namespace Quorbel::Shop {

// One entry request: the package file on the device, the entry's name and
// the package's address. Its text form, the entry cache's key, is a JSON
// array of the three, so no name can reach into another part when the key is
// read back.
struct PackFileItem {
    QString FilePath;
    QString ItemName;
    QString HeaderPath;

    QString ToString() const;
    // Throws std::invalid_argument for a text that is no such key.
    static PackFileItem Parse(const QString& key);
};

} // namespace Quorbel::Shop
