#include "shop/packages/PackageEntryName.h"

#include "shop/packages/PackageFormatException.h"

#include <algorithm>

namespace Quorbel::Shop {

bool PackageEntryName::IsAllowed(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('^')) && !name.contains(QChar(u'\0'));
}

void PackageEntryName::Check(const QString& name)
{
    if (!IsAllowed(name))
        throw PackageFormatException(QStringLiteral("Package entry name not allowed: \"%1\"")
                                         .arg(QString(name).replace(QChar(u'\0'), QStringLiteral("\\0"))));
}

QString PackageEntryName::ToFileName(const QString& name)
{
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    QString bare = name.mid(cut + 1);
    bare.remove(QChar(u'\0'));
    if (bare == QStringLiteral(".") || bare == QStringLiteral(".."))
        return {};
    return bare;
}

} // namespace Quorbel::Shop
