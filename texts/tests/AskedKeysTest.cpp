// Reads the program's sources (the tree the build was configured from) and
// holds them to the text table: every key they ask for is in all 19 language
// files, pages reached or not. The texts pages show are checked in the
// running program (app/tests/ScreenTextsTest.cpp).
#include "texts/tests/AskedKeysScan.h"
#include "texts/tests/TextTestSupport.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>

namespace Quorbel::Testing {

void PrintTo(const SourceFinding& finding, std::ostream* out)
{
    *out << finding.path.toStdString() << ':' << finding.line << " \"" << finding.text.toStdString() << '"';
}

namespace {

const QString SourceRoot = QStringLiteral(QUORBEL_SOURCE_DIR);

const QStringList Languages{"ar", "bn", "de", "en", "es", "fr", "hi", "hy", "in", "it",
                            "ja", "ko", "pl", "pt", "ru", "th", "tr", "vi", "zh"};

// The keys of each language file, read as the build reads them: the start of
// each line up to its tab.
std::map<QString, QSet<QString>> KeysOfLanguageFiles()
{
    std::map<QString, QSet<QString>> keys;
    for (const QString& code : Languages) {
        QFile file(QStringLiteral("%1/texts/strings/%2.tsv").arg(SourceRoot, code));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QSet<QString>& set = keys[code];
        for (const QByteArray& line : file.readAll().split('\n')) {
            const qsizetype tab = line.indexOf('\t');
            if (tab > 0)
                set.insert(QString::fromUtf8(line.left(tab)));
        }
    }
    return keys;
}

std::vector<SourceFile> Sources(std::initializer_list<std::pair<const char*, const char*>> files)
{
    std::vector<SourceFile> sources;
    for (const auto& [path, text] : files)
        sources.push_back({QString::fromUtf8(path), WithoutComments(QString::fromUtf8(text))});
    return sources;
}

// The texts found, one blank between them.
QString Texts(const std::vector<SourceFinding>& findings)
{
    QStringList texts;
    for (const SourceFinding& finding : findings)
        texts << finding.text;
    return texts.join(u' ');
}

TEST(AskedKeysTest, EveryKeyTheProgramAsksForIsInEveryLanguageFile)
{
    const auto languageKeys = KeysOfLanguageFiles();
    ASSERT_EQ(languageKeys.size(), std::size_t(Languages.size())) << "not every language file was read";
    const std::vector<SourceFile> files = ReadProgramSources(SourceRoot);
    ASSERT_GT(files.size(), 500u) << "the program's sources were not found under " << SourceRoot.toStdString();
    const std::vector<SourceFinding> asked = KeysAskedFor(files);
    // The program asks for hundreds of keys by name; far fewer means the scan
    // no longer sees the tree's lookups.
    ASSERT_GT(asked.size(), 300u);

    std::vector<std::string> missing;
    for (const SourceFinding& finding : asked) {
        QStringList without;
        for (const auto& [code, keys] : languageKeys) {
            if (!keys.contains(finding.text))
                without << code;
        }
        if (!without.isEmpty())
            missing.push_back(QStringLiteral("%1:%2 asks for \"%3\", which %4 lack")
                                  .arg(finding.path)
                                  .arg(finding.line)
                                  .arg(finding.text, without.size() == Languages.size() ? QStringLiteral("all languages")
                                                                                       : without.join(u' '))
                                  .toStdString());
    }
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

// The lookup forms of the tree, each in a small file of its own.
TEST(AskedKeysScanTest, FindsTheKeyOfEveryLookupForm)
{
    const auto files = Sources({
        {"direct.cpp", R"(
            auto a = LocalizedText("gen_one", "One");
            auto b = AppResources::GetString(QStringLiteral("gen_two")).value_or(QString());
            auto c = AppResources::GetString(QString::fromLatin1("gen_three"));
            // LocalizedText("in_a_comment", "Not asked for")
            auto d = LocalizedText(
                "gen_four", "Four");)"},
        {"helper.cpp", R"(
            QString Text(const char* key, const char* english)
            {
                return AppResources::GetString(QString::fromLatin1(key)).value_or(QString::fromUtf8(english));
            }
            QString Twice(const char* key) { return Text(key, "") + Text(key, ""); }
            auto e = Text("gen_five", "Five");
            auto f = Twice("gen_six");
            const char* const TitleKey = "gen_seven";
            auto g = Text(TitleKey, "Seven");
            const char* const Places[] = {"gen_first", "gen_second"};
            auto h = Text(Places[1], "");)"},
        {"Chrome.cpp", R"(
            QString Chrome::Localized(const char* key, const char* fallback)
            {
                return AppResources::GetString(QString::fromLatin1(key)).value_or(QString::fromLatin1(fallback));
            })"},
        {"page.cpp", R"(
            #include "editor/Chrome.h"
            auto i = Chrome::Localized("gen_eight", "Eight");
            auto j = Localized("gen_nine", "Nine");)"},
        {"table.cpp", R"(
            #include "api/records/common/LocalizedText.h"
            const Tab tabs[] = {{"HomeBtn", "gen_ten", "My Network", "HomePage"}};
            const Entry entries[] = {{"gen_eleven", "Eleven"}};
            auto k = QColor("#ff0000");)"},
        {"untouched.cpp", R"(
            auto l = Text("not_a_key", "No helper here");
            json["photo_id"] = "A value";
            auto m = Helper("gen_twelve", "Twelve");)"},
    });
    EXPECT_EQ(Texts(KeysAskedFor(files)),
              QStringLiteral("gen_one gen_two gen_three gen_four gen_five gen_six gen_seven gen_first gen_second "
                             "gen_eight gen_nine gen_ten gen_eleven"));
}

} // namespace
} // namespace Quorbel::Testing
