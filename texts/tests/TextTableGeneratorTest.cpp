// The build step that turns language files into the compiled table: broken
// files must stop it with a message naming the file, the line and the key.
#include "tests/support/QuorbelHomeGuard.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

const QByteArray englishFixture = "alpha\tAlpha\nbeta\tBeta %s\ngamma\tGamma\ndelta\tDelta\n";

struct GeneratorRun {
    int exitCode = -1;
    QString errors;
};

class TextTableGeneratorTest : public testing::Test {
protected:
    QString Write(const QString& name, const QByteArray& content) const
    {
        const QString path = QDir(Testing::CurrentQuorbelHome()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    GeneratorRun Generate(const QByteArray& english, const QByteArray& translation = {}) const
    {
        QStringList args = {"--keys", "4", "--out-dir", QDir(Testing::CurrentQuorbelHome()).filePath("out"),
                            "--english", Write("en.tsv", english)};
        if (!translation.isNull())
            args << "--language" << "de" << Write("de.tsv", translation);
        QProcess process;
        process.start(QStringLiteral(QUORBEL_TEXT_GENERATOR), args);
        EXPECT_TRUE(process.waitForFinished(30000));
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardError())};
    }
};

TEST_F(TextTableGeneratorTest, BrokenFilesNameTheFileLineAndKey)
{
    struct Case {
        const char* what;
        QByteArray english;
        QByteArray translation;
        const char* where;   // "file:line"
        const char* message; // part of the message, with the key
    };
    const Case cases[] = {
        {"missing key", englishFixture, "alpha\tA\ngamma\tG\ndelta\tD\n", "de.tsv:2:", "'beta' (line 2 of"},
        {"doubled key", englishFixture, "alpha\tA\nbeta\tB %s\nbeta\tB %s\ndelta\tD\n", "de.tsv:3:", "'beta' appears twice (lines 2 and 3)"},
        {"unknown key", englishFixture, "alpha\tA\nbeta\tB %s\nepsilon\tE\ndelta\tD\n", "de.tsv:3:", "'epsilon' is not a key"},
        {"one key too many", englishFixture, "alpha\tA\nbeta\tB %s\ngamma\tG\ndelta\tD\nalpha\tA\n", "de.tsv:5:", "'alpha' appears twice"},
        {"file ends early", englishFixture, "alpha\tA\nbeta\tB %s\n", "de.tsv:2:", "'gamma' (line 3 of"},
        {"no tab", englishFixture, "alpha\tA\nbeta B\ngamma\tG\ndelta\tD\n", "de.tsv:2:", "no tab"},
        {"empty text", englishFixture, "alpha\tA\nbeta\t\ngamma\tG\ndelta\tD\n", "de.tsv:2:", "'beta': the text is empty"},
        {"tab in the text", englishFixture, "alpha\tA\nbeta\tB\t%s\ngamma\tG\ndelta\tD\n", "de.tsv:2:", "'beta': the text holds a tab"},
        {"carriage return", englishFixture, "alpha\tA\r\nbeta\tB\ngamma\tG\ndelta\tD\n", "de.tsv:1:", "'alpha': carriage return"},
        {"bad UTF-8", englishFixture, "alpha\tA\nbeta\tB\xC3(\ngamma\tG\ndelta\tD\n", "de.tsv:2:", "'beta': the text is not valid UTF-8"},
        {"overlong UTF-8", englishFixture, "alpha\tA\nbeta\tB\ngamma\tG\xC0\xAF\ndelta\tD\n", "de.tsv:3:", "not valid UTF-8"},
        {"blank line", englishFixture, "alpha\tA\n\nbeta\tB\ngamma\tG\ndelta\tD\n", "de.tsv:2:", "empty line"},
        {"doubled English key", "alpha\tA\nbeta\tB\nalpha\tC\ndelta\tD\n", QByteArray(), "en.tsv:3:", "'alpha' appears twice"},
        {"English too short", "alpha\tA\nbeta\tB\ngamma\tC\n", QByteArray(), "en.tsv:", "holds 3 keys; the text table has 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GeneratorRun run = Generate(c.english, c.translation);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.where))) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.message))) << run.errors.toStdString();
    }
}

TEST_F(TextTableGeneratorTest, SoundFilesBecomeTheTableAsWritten)
{
    const QByteArray german = "alpha\tÄlpha \\@ \"q\"\nbeta\t%s Bëta 😀\ngamma\tG\ndelta\tD\n";
    const GeneratorRun run = Generate(englishFixture, "\xEF\xBB\xBF" + german);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    QFile table(QDir(Testing::CurrentQuorbelHome()).filePath("out/texts/TextTableData.cpp"));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    const QByteArray source = table.readAll();
    EXPECT_TRUE(source.contains(R"(u"\u00C4lpha \\@ \"q\"")"));
    EXPECT_TRUE(source.contains(R"(u"%s B\u00EBta \U0001F600")"));
    EXPECT_TRUE(source.contains(R"(Language{u"de", texts_de})"));
    QFile accessors(QDir(Testing::CurrentQuorbelHome()).filePath("out/texts/AppResourcesProperties.inc"));
    ASSERT_TRUE(accessors.open(QIODevice::ReadOnly));
    EXPECT_TRUE(accessors.readAll().contains("static QString gamma();"));
}

} // namespace
} // namespace Quorbel
