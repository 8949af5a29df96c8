// Every entry of the catalogue keeps its place in the menu and what it
// gives: the parameter set and page state the parameter table makes of it
// (chosen once and again), the overlays it loads, and the bytes the real
// engine writes on the test photo at two levels with its default settings
// and with every slider and choice moved. A 64-bit hash of each is compared
// with data/look_output_checksums.txt, so a change to how a look is
// described or run shows as the entry and the part that moved. A look the
// table does not name yet (one just added) is only listed. The engine's own
// statics keep their bytes by their own test; this one holds what the
// program asks of them.
//
// QUORBEL_WRITE_LOOK_CHECKSUMS=<file> writes the table of the current build
// there instead of comparing (for a deliberate change of a look).
#include <gtest/gtest.h>

#include "effects-core/EfectCategoris.h"
#include "effects-core/EffectDispatcher.h"
#include "effects-core/EffectParameterTable.h"
#include "effects-core/PackageOverlayTextureLoader.h"
#include "effects-core/tests/EffectTestSupport.h"
#include "effects-core/tests/TestPicture.h"

#include <QFile>
#include <QTextStream>

#include <iostream>
#include <map>
#include <stdexcept>

namespace Quorbel::Tests {
namespace {

using Picture = TestPicture;

// The test photo (150 x 100) and a 31 x 21 level of it, as the engine takes them.
std::vector<Picture> Levels()
{
    const Picture photo = TestPicture::Coffee();
    return {photo.Resized(31, 21), photo};
}

// The package's textures, with the paths every request named.
class RecordingPackageTextures final : public IOverlayTextureLoader {
public:
    void LoadeImageSetToMasivs(const QStringList& paths, Parametrs& param) override
    {
        requested << paths.join(u',');
        package.LoadeImageSetToMasivs(paths, param);
    }
    QStringList requested;

private:
    PackageOverlayTextureLoader package;
};

uint64_t Fnv1a(uint64_t hash, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 0x100000001B3ull;
    return hash;
}

uint64_t HashOf(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return Fnv1a(0xCBF29CE484222325ull, utf8.constData(), std::size_t(utf8.size()));
}

uint64_t HashOf(std::span<const uint8_t> bytes)
{
    return Fnv1a(0xCBF29CE484222325ull, bytes.data(), bytes.size());
}

template <class T, class Show>
QString ArrayText(const Parametrs::Array<T>& array, Show show)
{
    if (!array)
        return QStringLiteral("-");
    QStringList items;
    for (const T& item : *array)
        items << show(item);
    return QLatin1Char('[') + items.join(u'|') + QLatin1Char(']');
}

QString Number(double value)
{
    return QString::number(value, 'g', 17);
}

QString GradientText(const QLinearGradient& gradient)
{
    QStringList stops;
    for (const auto& [at, colour] : gradient.stops())
        stops << Number(at) + QLatin1Char(':') + QString::number(colour.rgba(), 16);
    return stops.join(u';') + QLatin1Char('@') + Number(gradient.start().x()) + QLatin1Char(',') +
           Number(gradient.start().y()) + QLatin1Char(',') + Number(gradient.finalStop().x()) + QLatin1Char(',') +
           Number(gradient.finalStop().y()) + QLatin1Char('/') + QString::number(int(gradient.coordinateMode()));
}

// Everything of a parameter set but the overlay pixels (their paths and
// sizes stand for them).
QString ParametrsText(const Parametrs& p)
{
    const auto text = [](const QString& s) { return s; };
    const auto number = [](auto v) { return Number(double(v)); };
    QStringList parts;
    parts << ArrayText(p.namesSlider, text) << ArrayText(p.defaultValue, number) << ArrayText(p.minValue, number)
          << ArrayText(p.maxValue, number) << ArrayText(p.radioBtnName, text)
          << ArrayText(p.radioBtnNameTwo, [](const std::vector<QString>& group) {
                 return QStringList(group.begin(), group.end()).join(u'/');
             })
          << ArrayText(p.btnValues, number)
          << ArrayText(p.brush, [](const std::shared_ptr<QBrush>& b) {
                 return QString::number(b->color().rgba(), 16) + QLatin1Char('/') + QString::number(int(b->style()));
             })
          << ArrayText(p.brushButneList, [](const std::shared_ptr<QLinearGradient>& g) { return GradientText(*g); })
          << ArrayText(p.colorBtns, number) << p.sliderName.value_or(QStringLiteral("-"))
          << QString::number(p.mipmapMode) << QString::number(p.rbtnValue) << Number(p.effectCursorX)
          << Number(p.effectCursorY) << QString::number(p.isChek) << QString::number(p.isNoteSetings)
          << QString::number(p.colorList.size());
    for (std::size_t k = 0; k < p.picselsWB.size(); ++k)
        parts << QStringLiteral("overlay %1x%2 %3")
                     .arg(p.picselsWBWidth[k])
                     .arg(p.picselsWBHight[k])
                     .arg(p.picselsWB[k] ? p.picselsWB[k]->size() : 0);
    return parts.join(u'\n');
}

QString PageText(const TestPage& page, const EffectParameterTable& table)
{
    QStringList placed;
    for (const QPointF& at : page.cursorPlacedAt)
        placed << Number(at.x()) + QLatin1Char(',') + Number(at.y());
    QStringList flags;
    for (const bool flag : {table.aa, table.aaa, table.aaaa, table.aaaaa, table.ax, table.ab, table.a, table.ff,
                            table.ShearEffectIsworq, table.sunlesstanIsworq, table.gradientColorIsClick})
        flags << QString::number(flag);
    return QStringList{QString::number(page.pageParametrs.mipmapMode), QString::number(page.collapsed),
                       QString::number(page.noneResets), QString::number(page.blendMode), placed.join(u';'),
                       flags.join(u','), table.sliderNameChek, GradientText(table.gradientBrushChanges)}
        .join(u'\n');
}

// Every slider at seven tenths of its range and every choice at its last
// button, so that each argument the look takes from them moves.
void MoveEverySetting(Parametrs& p)
{
    if (p.defaultValue && p.minValue && p.maxValue)
        for (std::size_t k = 0; k < p.defaultValue->size() && k < p.minValue->size() && k < p.maxValue->size(); ++k)
            (*p.defaultValue)[k] = float((*p.minValue)[k]) + 0.7f * float((*p.maxValue)[k] - (*p.minValue)[k]);
    if (p.btnValues) {
        for (std::size_t g = 0; g < p.btnValues->size(); ++g) {
            if (p.radioBtnName && g == 0)
                (*p.btnValues)[g] = int32_t(p.radioBtnName->size());
            else if (p.radioBtnNameTwo && g < p.radioBtnNameTwo->size())
                (*p.btnValues)[g] = int32_t((*p.radioBtnNameTwo)[g].size());
        }
    }
    p.rbtnValue = 1;
    p.isChek = !p.isChek;
}

const QString kTable = QStringLiteral(QUORBEL_PROJECT_SOURCE_DIR "/effects-core/tests/data/look_output_checksums.txt");

// (entry, what) -> hash, from lines "category<TAB>entry<TAB>what<TAB>hash".
using Key = std::pair<QString, QString>;

std::map<Key, uint64_t> ReadTable()
{
    std::map<Key, uint64_t> table;
    QFile file(kTable);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return table;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList words = in.readLine().split(u'\t');
        bool ok = false;
        if (words.size() == 4)
            if (const uint64_t hash = words[3].toULongLong(&ok, 16); ok)
                table[{words[0] + u'\t' + words[1], words[2]}] = hash;
    }
    return table;
}

TEST(LookOutputChecksums, EveryCatalogueEntryKeepsItsParametersAndBytes)
{
    qputenv("QUORBEL_ASSETS", QStringLiteral(QUORBEL_PROJECT_SOURCE_DIR "/assets").toUtf8());
    const std::vector<Picture> levels = Levels();
    ASSERT_EQ(levels.back().width, 150) << "the test photo did not load";

    // Entries by category and title (a header as "(header)"), so that a look
    // added to a category moves no other entry; in catalogue order.
    std::vector<std::pair<Key, uint64_t>> hashes;
    const auto& categories = EfectCategoris::Categories();
    for (int32_t m = 0; m < int32_t(categories.size()); ++m) {
        for (int32_t i = 0; i < int32_t(categories[std::size_t(m)].size()); ++i) {
            const QString& title = categories[std::size_t(m)][std::size_t(i)].Key;
            const QString entry =
                categories[std::size_t(m)].front().Key + u'\t' + (i == 0 ? QStringLiteral("(header)") : title);
            const auto add = [&](const QString& what, uint64_t hash) { hashes.push_back({{entry, what}, hash}); };
            // A saved session names the chosen look by its place in the menu.
            add(QStringLiteral("place"), HashOf(QStringLiteral("%1/%2").arg(m).arg(i)));
            RecordingPackageTextures textures;
            TestPage page;
            EffectParameterTable table{page, textures};
            EffectDispatcher dispatcher{Engine(), textures};

            // Chosen once and then again: some looks place their centre only
            // the second time.
            Parametrs first;
            table.InitializeEffectsParams(m, i, first);
            Parametrs param;
            table.InitializeEffectsParams(m, i, param);
            add(QStringLiteral("parameters"), HashOf(ParametrsText(first) + u'\n' + ParametrsText(param) + u'\n' +
                                     PageText(page, table) + u'\n' +
                                     EfectCategoris::Entry(m, i).Value));

            Parametrs moved = param.Clone();
            MoveEverySetting(moved);
            const std::pair<const char*, const Parametrs*> settings[] = {{"default", &param}, {"moved", &moved}};
            for (const auto& [what, setting] : settings) {
                for (const Picture& level : levels) {
                    Parametrs run = setting->Clone();
                    std::vector<uint8_t> dst(level.pixels.size(), 0x5A);
                    QString outcome;
                    try {
                        dispatcher.ApplyEffect(i, m, QPointF(level.width, level.height), level.pixels, dst, run,
                                               true, -1);
                    } catch (const std::exception& error) {
                        outcome = QString::fromUtf8(error.what());
                    }
                    const QString name = QStringLiteral("%1@%2x%3").arg(QLatin1String(what)).arg(level.width).arg(
                        level.height);
                    add(name, Fnv1a(HashOf(dst), outcome.toUtf8().constData(), std::size_t(outcome.toUtf8().size())));
                }
            }
            add(QStringLiteral("overlays"), HashOf(textures.requested.join(u'\n')));
        }
    }
    qunsetenv("QUORBEL_ASSETS");

    const auto hex = [](uint64_t hash) { return QString::number(hash, 16).rightJustified(16, u'0'); };
    if (const QByteArray out = qgetenv("QUORBEL_WRITE_LOOK_CHECKSUMS"); !out.isEmpty()) {
        QFile file(QString::fromLocal8Bit(out));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate));
        QTextStream table(&file);
        for (const auto& [key, hash] : hashes)
            table << key.first << '\t' << key.second << '\t' << hex(hash) << '\n';
        GTEST_SKIP() << "wrote " << hashes.size() << " checksums to " << out.constData();
    }

    const std::map<Key, uint64_t> expected = ReadTable();
    ASSERT_GT(expected.size(), 500u) << "too few checksums in " << kTable.toStdString();
    std::size_t compared = 0;
    QStringList added;
    for (const auto& [key, hash] : hashes) {
        const auto found = expected.find(key);
        if (found == expected.end()) {
            // A look added since the table was written: nothing to keep yet.
            if (const QString look = QString(key.first).replace(u'\t', u'/'); !added.contains(look))
                added << look;
            continue;
        }
        ++compared;
        EXPECT_EQ(hex(found->second), hex(hash))
            << QString(key.first).replace(u'\t', u'/').toStdString() << " " << key.second.toStdString();
    }
    EXPECT_EQ(compared, expected.size()) << "the table names entries the catalogue no longer has";
    if (!added.isEmpty())
        std::cout << "not in the table yet: " << added.join(QStringLiteral(", ")).toStdString() << "\n";
}

}  // namespace
}  // namespace Quorbel::Tests
