// A look is one record (effects-core/looks/), from which the catalogue, its
// parameters and its operations are read, so those cannot disagree. What is
// still kept apart fails here, by name: a record that runs nothing, two
// looks of one title (the later one could never be chosen), a title missing
// among the texts shown as they stand, and a footprint of an engine static
// the engine does not have.
#include <gtest/gtest.h>

#include "effects-core/EfectCategoris.h"
#include "effects-core/EffectFootprint.h"
#include "effects-core/looks/LookRecords.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTextStream>

#include <vector>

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

TEST(LookTables, EveryLookRunsHasATitleOfItsOwnAndIsAFixedText)
{
    Table menu{QStringLiteral("the catalogue (effects-core/looks/)"), {}};
    QSet<QString> headers;
    for (const auto& category : EfectCategoris::Categories()) {
        ASSERT_FALSE(category.empty());
        headers.insert(category.front().Key);
        for (std::size_t item = 1; item < category.size(); ++item)
            menu.titles.insert(category[item].Key);
    }
    ASSERT_GT(menu.titles.size(), 50);

    // Every look runs something but the one that opens a tool page of its own.
    Table runs{QStringLiteral("the looks that run (a record's run)"), {}};
    QStringList twice;
    QSet<QString> looks;
    std::vector<const LookRecord*> records{&LookRecords::None()};
    for (const LookCategory& category : LookRecords::Categories())
        for (const LookRecord& look : category.looks)
            records.push_back(&look);
    for (const LookRecord* look : records) {
        if (look->run)
            runs.titles.insert(look->title);
        if (looks.contains(look->title))
            twice << QStringLiteral("\"%1\" is the title of two looks").arg(look->title);
        looks.insert(look->title);
    }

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

    QStringList faults = twice;
    // Color Splash hands the picture to its own tool page and runs nothing.
    MissingFrom(menu, runs, {QStringLiteral("Color Splash")}, faults);
    MissingFrom(shown, fixed, {}, faults);
    MissingFrom(fixed, shown, {}, faults);
    MissingFrom(footprints, statics, {}, faults);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

}  // namespace
}  // namespace Quorbel
