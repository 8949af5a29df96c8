#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace Quorbel::Text {

// A group of fonts as (family name, location) pairs, in the order they are
// offered. The location is empty for a font of the desktop (known by its
// family only) and ends with "#" for a packaged or shop font file; the file is
// the text before the first "#".
struct FontCollection {
    using Pair = std::pair<QString, QString>;
    std::vector<Pair> FontList;

    // Packaged entries "<file>#<family>": the family and the packaged file's address + "#".
    static FontCollection Local(const QStringList& fontsRealName);
    // Families of the desktop, each with an empty location.
    static FontCollection System(const QStringList& families);
    // The desktop's own families, read on the thread pool: every family the
    // font database knows but those the program brought itself (ownFamilies,
    // and the packaged fonts' families).
    static QCoro::Task<FontCollection> SystemFonts(QStringList ownFamilies = {});
    // The font file a location names, as a path on disk; empty for none.
    static QString FontFile(const QString& location);
    // Whether a location names one of the packaged fonts.
    static bool IsPackaged(const QString& location);
};

} // namespace Quorbel::Text
