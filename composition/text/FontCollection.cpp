/*
 * Builds font collections from packaged entries or desktop families and turns a location back into
 * a disk path. Local and FontFile share one format: Local writes the file part followed by "#",
 * and FontFile cuts at that mark again. SystemFonts filters the font database and hands the
 * remaining names to System.
 */
#include "composition/text/FontCollection.h"

#include "resources/FontManager.h"
#include "core/files/WFile.h"

#include <QFontDatabase>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

namespace Quorbel::Text {

FontCollection FontCollection::Local(const QStringList& fontsRealName)
{
    FontCollection fonts;
    for (const QString& entry : fontsRealName) {
        const QStringList parts = entry.split(u'#');
        // An entry lacking either part is dropped, so the result can be shorter than the input.
        // "a.ttf#Foo" gives the family "Foo" and a location ending in "a.ttf#".
        if (parts.size() < 2 || parts[0].isEmpty() || parts[1].isEmpty())
            continue;
        fonts.FontList.emplace_back(parts[1], QString::fromLatin1(FontManager::FolderUri) + parts[0] + u'#');
    }
    return fonts;
}

FontCollection FontCollection::System(const QStringList& families)
{
    FontCollection fonts;
    for (const QString& family : families)
        fonts.FontList.emplace_back(family, QString());
    return fonts;
}

QCoro::Task<FontCollection> FontCollection::SystemFonts(QStringList ownFamilies)
{
    for (const QString& entry : FontManager::FontsName)
        ownFamilies.append(FontManager::FamilyName(entry));
    // The lambda owns its list, so the pool thread shares no data with the suspended caller.
    QFuture<QStringList> reading = QtConcurrent::run([own = std::move(ownFamilies)] {
        QStringList families;
        for (const QString& family : QFontDatabase::families())
            if (!own.contains(family, Qt::CaseInsensitive) && !QFontDatabase::isPrivateFamily(family))
                families.append(family);
        return families;
    });
    const QStringList families = co_await reading;
    co_return System(families);
}

QString FontCollection::FontFile(const QString& location)
{
    const QString file = location.section(u'#', 0, 0);
    if (file.isEmpty())
        return {};
    return IO::WFile(file).FileFullPath();
}

bool FontCollection::IsPackaged(const QString& location)
{
    return location.contains(QString::fromLatin1(FontManager::FolderUri));
}

} // namespace Quorbel::Text
