/*
 * Writing passes each item through Describe, which yields a schema type name and a text, and
 * reading passes each element's type name and text through Read, which turns them back into a
 * value; a type added to one needs its counterpart in the other. Whatever either of them refuses
 * is thrown as Unsupported, which the two public methods catch. One bad item therefore empties the
 * whole result, and callers get no partial text or list. Nothing is kept between calls.
 */
#include "core/collections/ListStorage.h"

#include <QDateTime>
#include <QHash>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace Quorbel::Collection {
namespace {

const QString SchemaInstance = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
const QString Schema = QStringLiteral("http://www.w3.org/2001/XMLSchema");
const QString Root = QStringLiteral("ArrayOfAnyType");
const QString ItemName = QStringLiteral("anyType");

// Carries a refusal from the helpers to the public methods' catch clauses. Those catch this type
// alone, so another exception, such as a failed allocation, still reaches the caller.
class Unsupported : public std::runtime_error {
public:
    Unsupported() : std::runtime_error("not a list of supported values") {}
};

// Tests UTF-16 units against the characters XML 1.0 allows: below 0x20 only tab, line feed and
// carriage return pass, and a surrogate passes only as half of a pair. Empty text passes.
bool IsXmlText(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= text.size() || !QChar::isLowSurrogate(text.at(i + 1).unicode()))
                return false;
            // Steps over the low half just checked; the next round would otherwise take it for a
            // lone low surrogate and refuse a valid pair such as D83D DE00.
            ++i;
        } else if (QChar::isLowSurrogate(c) || c == 0xFFFE || c == 0xFFFF || (c < 0x20 && c != 0x9 && c != 0xA && c != 0xD)) {
            return false;
        }
    }
    return true;
}

// XML Schema spells the special values NaN, INF and -INF, which QString::number does not produce,
// so they are handled before the digits. FloatingValue accepts the same spellings.
QString FloatingText(double value, int precision)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    return QString::number(value, 'g', precision);
}

std::optional<double> FloatingValue(const QString& text)
{
    if (text == u"NaN")
        return std::numeric_limits<double>::quiet_NaN();
    if (text == u"INF")
        return std::numeric_limits<double>::infinity();
    if (text == u"-INF")
        return -std::numeric_limits<double>::infinity();
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// The schema type and the text of one item.
std::pair<QString, QString> Describe(const QVariant& item)
{
    // Goes by the exact stored type and converts nothing: a short is refused although QVariant
    // could turn it into an int.
    switch (item.typeId()) {
    case QMetaType::QString: {
        const QString text = item.toString();
        if (!IsXmlText(text))
            throw Unsupported();
        return {QStringLiteral("string"), text};
    }
    case QMetaType::Int:
        return {QStringLiteral("int"), QString::number(item.toInt())};
    case QMetaType::LongLong:
        return {QStringLiteral("long"), QString::number(item.toLongLong())};
    case QMetaType::UInt:
        return {QStringLiteral("unsignedInt"), QString::number(item.toUInt())};
    case QMetaType::ULongLong:
        return {QStringLiteral("unsignedLong"), QString::number(item.toULongLong())};
    case QMetaType::Bool:
        return {QStringLiteral("boolean"), item.toBool() ? QStringLiteral("true") : QStringLiteral("false")};
    case QMetaType::Double:
        return {QStringLiteral("double"), FloatingText(item.toDouble(), QLocale::FloatingPointShortest)};
    case QMetaType::Float:
        // Nine significant digits are enough to tell any two floats apart; 0.1f becomes
        // 0.100000001.
        return {QStringLiteral("float"), FloatingText(item.toFloat(), 9)};
    case QMetaType::QDateTime: {
        const QDateTime time = item.toDateTime();
        if (!time.isValid())
            throw Unsupported();
        // A UTC time ends in Z, while a local time carries no offset and is read back as local
        // time.
        return {QStringLiteral("dateTime"), time.toString(Qt::ISODateWithMs)};
    }
    default:
        throw Unsupported();
    }
}

// Takes the type name without its prefix. Each branch reports through ok, and the single check at
// the end throws; an "int" of 3000000000 is out of range for toInt and is refused.
QVariant Read(const QString& type, const QString& text)
{
    bool ok = true;
    QVariant value;
    if (type == u"string") {
        value = text;
    } else if (type == u"int") {
        value = text.toInt(&ok);
    } else if (type == u"long") {
        value = text.toLongLong(&ok);
    } else if (type == u"unsignedInt") {
        value = text.toUInt(&ok);
    } else if (type == u"unsignedLong") {
        value = text.toULongLong(&ok);
    } else if (type == u"boolean") {
        // The schema allows 1 and 0 beside the words that Describe writes. Matching is exact, so
        // "TRUE" fails.
        ok = text == u"true" || text == u"false" || text == u"1" || text == u"0";
        value = text == u"true" || text == u"1";
    } else if (type == u"double" || type == u"float") {
        const auto number = FloatingValue(text);
        ok = number.has_value();
        // The 0 merely fills the variant when parsing failed, since ok is then false and the value
        // is never returned. The cast keeps a float a float, so it is written as one again.
        value = type == u"double" ? QVariant(number.value_or(0)) : QVariant(static_cast<float>(number.value_or(0)));
    } else if (type == u"dateTime") {
        const QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
        ok = time.isValid();
        value = time;
    } else {
        ok = false;
    }
    if (!ok)
        throw Unsupported();
    return value;
}

} // namespace

ListStorage& ListStorage::Instance()
{
    static ListStorage instance;
    return instance;
}

QString ListStorage::SerializeListToXml(const QVariantList& list) const
{
    try {
        QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-16\"?>");
        QXmlStreamWriter writer(&xml);
        writer.setAutoFormatting(true);
        writer.setAutoFormattingIndent(2);
        // Declared before any element is open, the namespaces land on the root, and all items
        // share the two prefixes.
        writer.writeNamespace(SchemaInstance, QStringLiteral("xsi"));
        writer.writeNamespace(Schema, QStringLiteral("xsd"));
        writer.writeStartElement(Root);
        for (const QVariant& item : list) {
            writer.writeStartElement(ItemName);
            // Only a variant without a type becomes nil. A null QString inside a variant is still
            // written as a string.
            if (item.isNull() && !item.isValid()) {
                writer.writeAttribute(SchemaInstance, QStringLiteral("nil"), QStringLiteral("true"));
            } else {
                const auto [type, text] = Describe(item);
                // The writer sees the value as plain text and does not resolve its prefix, so
                // "xsd:" must match the prefix declared above.
                writer.writeAttribute(SchemaInstance, QStringLiteral("type"), QStringLiteral("xsd:") + type);
                // A reader folds a raw carriage return into a line feed; a
                // character reference keeps it.
                const QStringList lines = text.split(u'\r');
                // Splitting at n carriage returns gives n + 1 pieces with a reference between
                // neighbours: "a\rb" is written as a&#xD;b.
                for (qsizetype i = 0; i < lines.size(); ++i) {
                    if (i > 0)
                        writer.writeEntityReference(QStringLiteral("#xD"));
                    writer.writeCharacters(lines[i]);
                }
            }
            writer.writeEndElement();
        }
        writer.writeEndElement();
        writer.writeEndDocument();
        // An empty list still yields a document with an empty root, so "" always means failure.
        return writer.hasError() ? QString(QStringLiteral("")) : xml;
    } catch (const Unsupported&) {
        return QStringLiteral("");
    }
}

QVariantList ListStorage::DeserializeXmlToList(const QString& listAsXml) const
{
    try {
        QXmlStreamReader reader(listAsXml);
        if (!reader.readNextStartElement() || reader.name() != Root || !reader.namespaceUri().isEmpty())
            return {};
        // The reader lists only the current element's declarations, so the root's are saved before
        // moving on. They are needed because the prefix in a type attribute is part of its value,
        // which the reader leaves unresolved.
        QHash<QString, QString> rootPrefixes;
        for (const QXmlStreamNamespaceDeclaration& declaration : reader.namespaceDeclarations())
            rootPrefixes.insert(declaration.prefix().toString(), declaration.namespaceUri().toString());
        QVariantList list;
        while (reader.readNextStartElement()) {
            if (reader.name() != ItemName)
                return {};
            // An item's own declarations override the root's for that item alone.
            QHash<QString, QString> prefixes = rootPrefixes;
            for (const QXmlStreamNamespaceDeclaration& declaration : reader.namespaceDeclarations())
                prefixes.insert(declaration.prefix().toString(), declaration.namespaceUri().toString());
            const QXmlStreamAttributes attributes = reader.attributes();
            if (attributes.value(SchemaInstance, QStringLiteral("nil")) == u"true") {
                list.append(QVariant());
                // Moves past the item's end tag. Without this the next readNextStartElement would
                // stop at that tag, return false and end the loop early.
                reader.skipCurrentElement();
                continue;
            }
            // The type is a qualified name whose prefix names the schema namespace.
            const QString type = attributes.value(SchemaInstance, QStringLiteral("type")).toString();
            // "xsd:int" splits at 3 into "xsd" and "int". Without a colon the index is -1: the
            // empty prefix looks up the default namespace, and mid(0) keeps the whole name.
            const qsizetype colon = type.indexOf(u':');
            if (prefixes.value(colon < 0 ? QString() : type.left(colon)) != Schema)
                return {};
            // Consumes the item up to its end tag; a child element inside it counts as an error.
            const QString text = reader.readElementText();
            if (reader.hasError())
                return {};
            list.append(Read(type.mid(colon + 1), text));
        }
        // The loop also ends on malformed XML, so text cut off after two good items gives an empty
        // list, not those two.
        return reader.hasError() ? QVariantList() : list;
    } catch (const Unsupported&) {
        return {};
    }
}

} // namespace Quorbel::Collection
