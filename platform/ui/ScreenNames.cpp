/*
 * Holds one table for the whole process, replaced by Set and asked by Of, and derives type names
 * from Qt's meta-object.
 */
#include "platform/ui/ScreenNames.h"

#include <QObject>

#include <utility>

namespace Quorbel::Platform {

namespace {

ScreenNames::Table& CurrentTable()
{
    static ScreenNames::Table table;
    return table;
}

} // namespace

void ScreenNames::Set(Table table)
{
    CurrentTable() = std::move(table);
}

QString ScreenNames::Of(const QString& type)
{
    const Table& table = CurrentTable();
    return table ? table(type) : QString();
}

QString ScreenNames::TypeOf(const QObject& object)
{
    // Keeps the part after the last "::", so "A::B::Page" gives "Page"; a class without Q_OBJECT
    // reports its nearest base that has it.
    return QString::fromLatin1(object.metaObject()->className()).section(QStringLiteral("::"), -1);
}

} // namespace Quorbel::Platform
