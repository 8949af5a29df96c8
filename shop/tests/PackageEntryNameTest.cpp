#include "shop/packages/PackageEntryName.h"

#include <gtest/gtest.h>

namespace Quorbel::Shop {
namespace {

TEST(PackageEntryName, ToFileNameLeavesOnlyASafeBareName)
{
    const QString longStem(300, u'a');
    const QString wide(200, QChar(0x00E9));  // "é": two bytes each
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8C\xB7").repeated(70);  // four bytes, two UTF-16 units each
    const struct {
        QString name;
        QString expected;
    } cases[] = {
        {"stickers/tulip.svg", "tulip.svg"},
        {"../x", "x"},
        {"../../etc/passwd", "passwd"},
        {"/abs", "abs"},
        {"a\\b", "b"},
        {"a/b\\..", ""},
        {"..", ""},
        {".", ""},
        {"dir/", ""},
        {QString::fromUtf16(u"x\0.png", 6), "x.png"},
        {QString::fromUtf16(u".\0.", 3), ""},
        {longStem + ".png", QString(251, u'a') + ".png"},
        {wide, QString(127, QChar(0x00E9))},
        {emoji + ".svg", QString::fromUtf8("\xF0\x9F\x8C\xB7").repeated(62) + ".svg"},
        {QString::fromUtf8("Ünïcødé 花.png"), QString::fromUtf8("Ünïcødé 花.png")},
    };
    for (const auto& c : cases) {
        const QString got = PackageEntryName::ToFileName(c.name);
        EXPECT_EQ(got, c.expected) << c.name.left(40).toStdString();
        EXPECT_LE(got.toUtf8().size(), 255);
        EXPECT_FALSE(got.contains(u'/') || got.contains(u'\\') || got.contains(QChar(u'\0')));
    }
}

} // namespace
} // namespace Quorbel::Shop
