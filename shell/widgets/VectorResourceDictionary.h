#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace Quorbel {

// The program's vector icons: one SVG file per key in the package folder
// ("ms-appx:///vectors/<key>.svg"). A key is read from disk the first time it
// is asked for and kept for the life of the program; packaged files do not
// change while it runs. UI thread only.
class VectorResourceDictionary {
public:
    // The SVG text of the icon. Throws std::out_of_range for a key that has no
    // file (or is no plain name) and std::invalid_argument for a file that is
    // not a valid SVG picture.
    QByteArray Lookup(const QString& key);

    // The address of a key's file.
    static QString Address(const QString& key);

private:
    QHash<QString, QByteArray> m_loaded;
};

} // namespace Quorbel
