#pragma once

#include <QString>
#include <QVariantList>

namespace Quorbel::Collection {

// Turns a list of plain values into XML text and back, in the form of an
// "ArrayOfAnyType" document: one "anyType" element per item, typed with
// xsi:type in the XML Schema namespace. Supported items: text (xsd:string),
// 32- and 64-bit integers signed and unsigned (xsd:int, xsd:long,
// xsd:unsignedInt, xsd:unsignedLong), xsd:boolean, xsd:double, xsd:float,
// date-times (xsd:dateTime) and null (xsi:nil). Works on text in memory only.
class ListStorage {
public:
    static ListStorage& Instance();

    // The XML text; "" when an item cannot be written (an unsupported type,
    // text that XML cannot hold).
    QString SerializeListToXml(const QVariantList& list) const;
    // The list the text describes; an empty list for anything else.
    QVariantList DeserializeXmlToList(const QString& listAsXml) const;

private:
    ListStorage() = default;
};

} // namespace Quorbel::Collection
