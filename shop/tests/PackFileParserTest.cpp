/*
 * Checks how PackFileParser cuts single entries out of a package file and when it serves them from
 * its own entry cache instead. Each test writes a small package with PackFileWriter and hands the
 * parser a reader that counts its calls. That count is the main evidence: an unchanged number
 * means that the answer came from the cache, a higher one that the package was asked for again.
 */
#include "shop/packages/PackFileParser.h"
#include "shop/packages/PackFileWriter.h"
#include "shop/packages/PackageFormatException.h"

#include "core/tests/async/AsyncTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Quorbel::Shop {
namespace {

using Testing::Settle;

const QString Address = QStringLiteral("https://static.example/shop/package_v1/package_spring");

// The package cache as the reader sees it: one package file under Address,
// counting how often the reader asks for it.
class OnePackage final : public IO::IKeyReadable<QString, std::optional<IO::WFile>> {
public:
    explicit OnePackage(IO::WFile file) : File(std::move(file)) {}

    QCoro::Task<std::optional<IO::WFile>> GetObjectAsync(QString key, CancellationToken) override
    {
        // Counted before the key is compared, so a request under a wrong key shows up in the
        // number as well.
        ++Requests;
        if (key != Address)
            co_return std::nullopt;
        co_return std::optional<IO::WFile>(File); // a copy: co_return would move the member out
    }

    // Public and not const, so that a test can put another package behind the same address.
    IO::WFile File;
    int Requests = 0;
};

// A file that cannot be opened reads as empty, which then fails the comparison with the expected
// bytes.
QByteArray ReadAll(const IO::WFile& file)
{
    QFile stream(file.FileFullPath());
    return stream.open(QIODevice::ReadOnly) ? stream.readAll() : QByteArray();
}

class PackFileParserTest : public testing::Test {
protected:
    // QFile does not create folders, hence the mkpath. The stream closes when the function
    // returns, so the bytes are on file before the parser opens it.
    IO::WFile WritePackage(const QString& name, const QByteArray& bytes)
    {
        const IO::WFile file(QStringLiteral("packs/") + name);
        QDir().mkpath(QFileInfo(file.FileFullPath()).path());
        QFile stream(file.FileFullPath());
        EXPECT_TRUE(stream.open(QIODevice::WriteOnly));
        stream.write(bytes);
        return file;
    }

    // Value() throws again what the task threw, so an empty optional from here means that the
    // entry is not in the package and not that reading failed.
    std::optional<IO::WFile> Entry(PackFileParser& parser, const IO::WFile& file, const QString& name)
    {
        auto reading = parser.getFileStreamAsync(file, Address, name, CancellationToken::None());
        return Settle(reading).Value();
    }

    // Members are initialised in the order they are declared: the descriptor goes into the
    // package, the package into the reader and the reader into the parser. Reordering them would
    // use a member before it exists.
    const QByteArray m_descriptor = R"({"category_icon":"icons/cat.png"})";
    // Two entries share the name "icons/cat.png" and a third differs only in its capital letter,
    // so both the choice among equal names and exact matching can be seen.
    const IO::WFile m_file = WritePackage(
        "spring", PackFileWriter::Write({{"icons/cat.png", "PNGDATA"}, {"package_spring.json", m_descriptor},
                                         {"Icons/cat.png", "OTHER"}, {"icons/cat.png", "SECOND"}}));
    std::shared_ptr<OnePackage> m_packages = std::make_shared<OnePackage>(m_file);
    PackFileParser m_parser{m_packages};
};

TEST_F(PackFileParserTest, CutsOutEntriesByExactNameOnceAndServesThemFromTheEntryCache)
{
    const auto icon = Entry(m_parser, m_file, "icons/cat.png");
    ASSERT_TRUE(icon);
    EXPECT_EQ(ReadAll(*icon), "PNGDATA"); // the first of two equal names
    EXPECT_EQ(ReadAll(*Entry(m_parser, m_file, "Icons/cat.png")), "OTHER");
    EXPECT_EQ(ReadAll(*Entry(m_parser, m_file, "package_spring.json")), m_descriptor);

    // With the package gone, what was cut out is still served.
    ASSERT_TRUE(QFile::remove(m_file.FileFullPath()));
    // Taken after the package file is removed, so the comparison below covers just the repeated
    // request.
    const int asked = m_packages->Requests;
    const auto again = Entry(m_parser, m_file, "icons/cat.png");
    ASSERT_TRUE(again);
    EXPECT_EQ(ReadAll(*again), "PNGDATA");
    EXPECT_EQ(m_packages->Requests, asked);
}

TEST_F(PackFileParserTest, TwoRequestsOfOneEntryShareOneExtraction)
{
    // Both tasks are started before either is settled, since a QCoro task begins running when it
    // is called. Settling the first before starting the second would test the cache and not the
    // sharing of an extraction under way.
    auto first = m_parser.getFileStreamAsync(m_file, Address, "package_spring.json", CancellationToken::None());
    auto second = m_parser.getFileStreamAsync(m_file, Address, "package_spring.json", CancellationToken::None());
    const auto a = Settle(first).Value();
    const auto b = Settle(second).Value();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->FilePath(), b->FilePath());
    EXPECT_EQ(m_packages->Requests, 1);
}

// A miss is not remembered: the second request must raise the count, so an entry that appears in a
// later package can still be found.
TEST_F(PackFileParserTest, AMissingEntryIsNothingAndIsLookedForAgain)
{
    EXPECT_FALSE(Entry(m_parser, m_file, "icons/none.png").has_value());
    const int asked = m_packages->Requests;
    EXPECT_FALSE(Entry(m_parser, m_file, "icons/none.png").has_value());
    EXPECT_GT(m_packages->Requests, asked);
}

TEST_F(PackFileParserTest, AVanishedCachedEntryIsCutOutAgain)
{
    const auto icon = Entry(m_parser, m_file, "icons/cat.png");
    // Removes the cut-out file behind the parser's back. A cache record alone is therefore not
    // enough; the parser has to notice that the file is gone and go back to the package.
    ASSERT_TRUE(icon && QFile::remove(icon->FileFullPath()));
    const auto again = Entry(m_parser, m_file, "icons/cat.png");
    ASSERT_TRUE(again);
    EXPECT_EQ(ReadAll(*again), "PNGDATA");
}

TEST_F(PackFileParserTest, RefusesForbiddenNamesPackagesWithoutHeaderAndCancelledRequests)
{
    // A "^" could once reach into the key's address part; it never gets that far.
    auto caret = m_parser.getFileStreamAsync(m_file, Address, "x^https://elsewhere/evil", CancellationToken::None());
    EXPECT_THROW(Settle(caret).Value(), PackageFormatException);
    // Zero requests show that the name is refused before the package is even asked for.
    EXPECT_EQ(m_packages->Requests, 0);

    // A package without a header gives no entries to look in, so it is a format error here and not
    // a missing entry. It replaces the reader's file too, so that both routes lead to the same
    // bytes.
    m_packages->File = WritePackage("bare", "-1\r\n");
    auto bare = m_parser.getFileStreamAsync(m_packages->File, Address, "a.png", CancellationToken::None());
    EXPECT_THROW(Settle(bare).Value(), PackageFormatException);

    CancellationTokenSource source;
    // Cancelled before the call, so the task must end as cancelled and not with a value or a
    // format error.
    source.Cancel();
    auto cancelled = m_parser.getFileStreamAsync(m_file, Address, "icons/cat.png", source.Token());
    EXPECT_TRUE(Settle(cancelled).IsCanceled());
}

} // namespace
} // namespace Quorbel::Shop
