// A look stands in several tables that are kept by hand: the catalogue the
// menu shows, the operations that run it, its parameters, its title among
// the texts shown as they stand, and the footprints of the engine statics it
// calls. A look added to one and forgotten in another fails here, by name.
#include <gtest/gtest.h>

#include "effects-core/EfectCategoris.h"
#include "effects-core/EffectFootprint.h"
#include "effects-core/EffectOperationTable.h"
#include "effects-core/EffectParameterTable.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTextStream>

namespace Quorbel {
namespace {

QString SourceFile(const char* path)
{
    return QStringLiteral(QUORBEL_PROJECT_SOURCE_DIR "/") + QLatin1String(path);
}

QStringList Lines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines;
    QTextStream stream(&file);
    while (!stream.atEnd())
        lines << stream.readLine();
    return lines;
}

struct Table {
    QString name;
    QSet<QString> titles;
};

// Each of `from`'s titles that `to` lacks, as a line naming both tables.
void MissingFrom(const Table& from, const Table& to, const QSet<QString>& allowed, QStringList& faults)
{
    QStringList missing;
    for (const QString& title : from.titles)
        if (!to.titles.contains(title) && !allowed.contains(title))
            missing << title;
    missing.sort();
    for (const QString& title : missing)
        faults << QStringLiteral("\"%1\" is in %2 but not in %3").arg(title, from.name, to.name);
}

TEST(LookTables, EveryLookStandsInEveryTableItBelongsTo)
{
    Table menu{QStringLiteral("the catalogue (effects-core/EfectCategoris.cpp)"), {}};
    QSet<QString> headers;
    for (const auto& category : EfectCategoris::Categories()) {
        ASSERT_FALSE(category.empty());
        headers.insert(category.front().Key);
        for (std::size_t item = 1; item < category.size(); ++item)
            menu.titles.insert(category[item].Key);
    }
    ASSERT_GT(menu.titles.size(), 50);

    const QStringList operationTitles = EffectOperationTable::Titles();
    const Table operations{QStringLiteral("the operation table (effects-core/EffectOperationTable.cpp)"),
                           QSet<QString>(operationTitles.begin(), operationTitles.end())};
    const QStringList parameterTitles = EffectParameterTable::Titles();
    const Table parameters{QStringLiteral("the parameter table (effects-core/EffectParameterTable.cpp)"),
                           QSet<QString>(parameterTitles.begin(), parameterTitles.end())};

    // The menu shows every title in English, so each is a fixed text of the
    // effect page.
    Table fixed{QStringLiteral("the fixed texts (texts/FixedTexts.txt)"), {}};
    const QStringList fixedLines = Lines(SourceFile("texts/FixedTexts.txt"));
    ASSERT_FALSE(fixedLines.isEmpty());
    for (const QString& line : fixedLines)
        if (line.startsWith(QLatin1String("Effect | ")))
            fixed.titles.insert(line.mid(9).trimmed());
    const Table shown{menu.name, menu.titles | headers};

    // The footprints name engine statics; one the engine does not have is a
    // look renamed or removed on one side only.
    Table statics{QStringLiteral("the engine's interface (effects-engine/include/Filterwerk/EffectsWrapper.h)"), {}};
    const QRegularExpression declaration(QStringLiteral(R"(^\s*virtual\s+[\w:]+\s+(\w+)\s*\()"));
    for (const QString& line : Lines(SourceFile("effects-engine/include/Filterwerk/EffectsWrapper.h")))
        if (const auto match = declaration.match(line); match.hasMatch())
            statics.titles.insert(match.captured(1));
    ASSERT_GT(statics.titles.size(), 100);
    Table footprints{QStringLiteral("the footprints (effects-core/EffectFootprint.cpp)"), {}};
    for (const std::string& name : EffectFootprint::Names())
        footprints.titles.insert(QString::fromStdString(name));

    QStringList faults;
    // Color Splash hands the picture to its own tool page and runs nothing.
    MissingFrom(menu, operations, {QStringLiteral("Color Splash")}, faults);
    MissingFrom(operations, menu, {}, faults);
    // A look without parameters of its own takes the common ones.
    MissingFrom(parameters, menu, {}, faults);
    MissingFrom(shown, fixed, {}, faults);
    MissingFrom(fixed, shown, {}, faults);
    MissingFrom(footprints, statics, {}, faults);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

}  // namespace
}  // namespace Quorbel
