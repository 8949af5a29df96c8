/*
 * Builds one intact package in memory, damages copies of it at chosen places and checks what
 * PackageCheck says about each. EntryStart reads the package head to find where an entry lies, so
 * the damage hits the intended bytes even if the head changes in length. CheckBytes turns the
 * check's exception into text, which lets one table hold all the expected messages.
 */
#include "shop/packages/PackFileWriter.h"
#include "shop/packages/PackageCheck.h"
#include "shop/packages/PackageFormatException.h"
#include "shop/packages/PackageHead.h"
#include "shop/tests/PictureFixtures.h"

#include <gtest/gtest.h>

#include <QBuffer>

namespace Quorbel::Shop {
namespace {

using Testing::NoisyPng;
using Testing::SmallPng;

// Empty when the check passes, else what it said.
std::string CheckBytes(QByteArray bytes)
{
    // QBuffer needs a modifiable array that outlives it, which is why the bytes are taken by
    // value.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        PackageCheck::Check(buffer);
    } catch (const PackageFormatException& error) {
        return error.what();
    }
    return {};
}

// Where an entry's bytes lie in the file.
qint64 EntryStart(const QByteArray& package, const QString& name)
{
    QByteArray bytes = package;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const std::optional<HeaderInfo> head = PackageHead::Parse(buffer);
    // Expects a package that has a header, since the head is used without a test. An entry's start
    // counts from the end of the head, so fileStartPos is added to get a position in the file.
    for (const MetaItm& item : head->metaItems) {
        if (item.name == name)
            return head->fileStartPos + item.start;
    }
    ADD_FAILURE() << "no entry " << name.toStdString();
    return 0;
}

// A sticker package as the shop serves one; bytes written over its middle
// are found where they cover an entry's signature or a picture's end, and
// nothing whole is called damaged.
TEST(PackageCheck, FindsBytesOverAnEntrysSignatureOrEndAndPassesAWholePackage)
{
    const QByteArray svg = R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)";
    // One entry for each kind of content. The descriptor starts with a space, so the check must
    // accept white space before the brace. The font's length is given as 8 because its first byte
    // is zero and would otherwise end the string at once.
    const QByteArray whole = PackFileWriter::Write({{"pins.json", R"( {"cliparts": []})"},
                                                    {"icons/a.png", NoisyPng(16, 1)},
                                                    {"icons/b.png", NoisyPng(16, 2)},
                                                    {"svg/a.svg", svg},
                                                    {"fonts/a.ttf", QByteArray("\0\1\0\0rest", 8)},
                                                    {"notes.txt", "anything"}});
    EXPECT_EQ(CheckBytes(whole), "");
    EXPECT_EQ(CheckBytes("-1\r\n"), "") << "a package without header is no damage";

    // Replaces as many bytes as it writes, so the size and all positions stay the same and offsets
    // taken from the whole package remain valid.
    const auto overwritten = [&whole](qint64 at, qint64 length) {
        QByteArray bytes = whole;
        bytes.replace(at, length, QByteArray(length, '\x5a'));
        return bytes;
    };
    // Starting 20 bytes before b and running for 40 damages the last 20 bytes of a.png and the
    // first 20 of b.png. The message expected for that case names a.png, the earlier of the two.
    const qint64 b = EntryStart(whole, "icons/b.png");
    const struct {
        const char* name;
        QByteArray bytes;
        const char* said;
    } cases[] = {
        {"over the end of one picture and the start of the next", overwritten(b - 20, 40), "\"icons/a.png\" is damaged"},
        {"over a picture's start", overwritten(b, 4), "\"icons/b.png\" is damaged"},
        {"over the shape's start", overwritten(EntryStart(whole, "svg/a.svg"), 2), "\"svg/a.svg\" is damaged"},
        {"over the descriptor's start", overwritten(EntryStart(whole, "pins.json"), 3), "\"pins.json\" is damaged"},
        {"over the font's start", overwritten(EntryStart(whole, "fonts/a.ttf"), 2), "\"fonts/a.ttf\" is damaged"},
        {"over a size in the head", overwritten(7, 2), "not a 32-bit integer"},
        {"cut short", whole.left(whole.size() - 10), "runs past the end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string said = CheckBytes(c.bytes);
        // Looks for a part of the message, so the wording around it may change. If the check
        // wrongly passes, the text is empty and the search fails as well.
        EXPECT_NE(said.find(c.said), std::string::npos) << "said: \"" << said << "\"";
    }
}

} // namespace
} // namespace Quorbel::Shop
