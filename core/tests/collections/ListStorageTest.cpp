/*
 * Sends lists of QVariant through ListStorage to XML and back. The first test demands that type
 * and value both survive for every kind of item in its list, and the second that input which
 * cannot be written or read gives an empty string or an empty list where an exception might be
 * expected.
 */
#include "core/collections/ListStorage.h"

#include <QDateTime>
#include <QSize>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Quorbel::Collection::ListStorage;

TEST(ListStorage, RoundTripsEverySupportedKindOfItem)
{
    // The numbers are chosen to need their own type: 1 << 40 exceeds 32 bits, 4000000000 exceeds
    // the largest int, 2147483647, and 18000000000000000000 exceeds the signed 64-bit maximum. XML
    // parsers turn a literal CR LF into LF, so the string with "\r\n" comes back equal only if the
    // CR is written as a character reference.
    const QVariantList list{QString("text <&> \"quoted\""),
                            QString("  spaces\tand\r\nlines  "),
                            QString(""),
                            -42,
                            qlonglong(1) << 40,
                            uint(4000000000u),
                            qulonglong(18000000000000000000ull),
                            true,
                            false,
                            0.1,
                            -1.5e300,
                            std::numeric_limits<double>::infinity(),
                            2.5f,
                            QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 125), QTimeZone(3600)),
                            QVariant()};
    const QString xml = ListStorage::Instance().SerializeListToXml(list);
    ASSERT_FALSE(xml.isEmpty());
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<ArrayOfAnyType")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("\n  <anyType xsi:type=\"xsd:int\">-42</anyType>\n"));
    const QVariantList back = ListStorage::Instance().DeserializeXmlToList(xml);
    ASSERT_EQ(back.size(), list.size());
    for (qsizetype i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        // Checked separately because QVariant can call numbers of different types equal, so a
        // qlonglong read back as int could pass on value alone.
        EXPECT_EQ(back[i].typeId(), list[i].typeId());
        EXPECT_EQ(back[i], list[i]);
    }

    // NaN is unequal to itself, so it cannot be part of the comparison loop above.
    const QVariantList nan = ListStorage::Instance().DeserializeXmlToList(
        ListStorage::Instance().SerializeListToXml({std::numeric_limits<double>::quiet_NaN()}));
    ASSERT_EQ(nan.size(), 1);
    EXPECT_TRUE(std::isnan(nan[0].toDouble()));
}

TEST(ListStorage, FailuresGiveTheNeutralAnswer)
{
    const ListStorage& storage = ListStorage::Instance();
    // An empty list is no failure: it still gives a document with a root element.
    const QString empty = storage.SerializeListToXml({});
    EXPECT_TRUE(empty.contains("ArrayOfAnyType"));
    EXPECT_TRUE(storage.DeserializeXmlToList(empty).isEmpty());

    EXPECT_EQ(storage.SerializeListToXml({QVariant::fromValue(QSize(1, 2))}), "");
    // U+0001 is not a legal character in XML 1.0, not even as a reference.
    EXPECT_EQ(storage.SerializeListToXml({QString(QChar(0x1))}), "");
    // In order: no XML, an item without a type, a type prefix bound to a foreign namespace, text
    // that is no int, and a document that breaks off. The third shows that the prefix is resolved
    // to its namespace and that "int" alone is not enough.
    for (const char* text : {"not xml", "<ArrayOfAnyType><anyType>untyped</anyType></ArrayOfAnyType>",
                             "<ArrayOfAnyType xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                             "xmlns:x=\"urn:other\"><anyType xsi:type=\"x:int\">1</anyType></ArrayOfAnyType>",
                             "<ArrayOfAnyType xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                             "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"><anyType xsi:type=\"xsd:int\">one"
                             "</anyType></ArrayOfAnyType>",
                             "<ArrayOfAnyType><anyType>"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(storage.DeserializeXmlToList(text).isEmpty());
    }
}
