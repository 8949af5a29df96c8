#include "platform/ui/ScreenNames.h"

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

} // namespace Quorbel::Platform
