/*
 * Turns a nested map of plain values into XML and back. Writing checks the whole tree first, then
 * WriteEntries and WriteValue call each other down through the nested maps. Reading mirrors this
 * with ReadEntries and ReadValue, which share one forward-only reader: each helper must leave it
 * on the end element of what it read, or the next helper starts in the wrong place. Broken
 * structure throws and loses the whole file, while text that does not fit its kind loses only its
 * entry.
 */
#include "shell/window/SessionStateXml.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace Quorbel {

namespace {

Q_LOGGING_CATEGORY(QuorbelSessionState, "quorbel.session", QtWarningMsg)

const QString ArraysNs = QStringLiteral("urn:quorbel:serialization:arrays");
const QString InstanceNs = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
// Written for the xsd prefix alone: ReadValue looks at the type name after the colon and does not
// check what the prefix is bound to.
const QString SchemaNs = QStringLiteral("http://www.w3.org/2001/XMLSchema");
// The reader compares these names exactly, so changing one makes files already saved unreadable.
const QString DictionaryName = QStringLiteral("ArrayOfKeyValueOfstringanyType");
const QString EntryName = QStringLiteral("KeyValueOfstringanyType");

// Being noreturn, it may end a function that has a value to return, as in NextElement.
[[noreturn]] void Fail(const QString& why)
{
    throw SessionStateXmlError(("session state: " + why).toStdString());
}

void WriteEntries(QXmlStreamWriter& xml, const QVariantMap& map);

void WriteValue(QXmlStreamWriter& xml, const QVariant& value)
{
    xml.writeStartElement(ArraysNs, QStringLiteral("Value"));
    const auto typed = [&](const QString& type, const QString& text) {
        // The prefix is plain text to the writer, which will not declare it by itself; Write has
        // to bind xsd on the root element.
        xml.writeAttribute(InstanceNs, QStringLiteral("type"), QStringLiteral("xsd:") + type);
        xml.writeCharacters(text);
    };
    // A new kind needs a case here, in IsPlainValue and in ReadValue; without the last, the saved
    // file is refused as holding an unknown kind.
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        // Both kinds are written alike, with no type, and read back as an invalid QVariant.
        xml.writeAttribute(InstanceNs, QStringLiteral("nil"), QStringLiteral("true"));
        break;
    case QMetaType::QString:
        typed(QStringLiteral("string"), value.toString());
        break;
    case QMetaType::Bool:
        typed(QStringLiteral("boolean"), value.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
        break;
    case QMetaType::Int:
        typed(QStringLiteral("int"), QString::number(value.toInt()));
        break;
    case QMetaType::LongLong:
        typed(QStringLiteral("long"), QString::number(value.toLongLong()));
        break;
    case QMetaType::Double:
        // 17 significant digits are enough for any finite double to read back as the same number;
        // 0.1 is written as 0.10000000000000001.
        typed(QStringLiteral("double"), QString::number(value.toDouble(), 'g', 17));
        break;
    case QMetaType::QDateTime:
        // No text can stand for an invalid date and time: it is a typed null,
        // so it reads back as a date and time, still invalid.
        if (!value.toDateTime().isValid()) {
            xml.writeAttribute(InstanceNs, QStringLiteral("type"), QStringLiteral("xsd:dateTime"));
            xml.writeAttribute(InstanceNs, QStringLiteral("nil"), QStringLiteral("true"));
            break;
        }
        typed(QStringLiteral("dateTime"), value.toDateTime().toString(Qt::ISODateWithMs));
        break;
    case QMetaType::QVariantMap:
        // Written without a prefix, because ReadValue compares the whole attribute with this name.
        xml.writeAttribute(InstanceNs, QStringLiteral("type"), DictionaryName);
        WriteEntries(xml, value.toMap());
        break;
    default:
        Fail(QStringLiteral("a value of kind %1 cannot be saved").arg(value.typeName()));
    }
    xml.writeEndElement();
}

void WriteEntries(QXmlStreamWriter& xml, const QVariantMap& map)
{
    // The map iterates in key order, so equal states give entries in the same order. An empty map
    // writes no entries and reads back empty.
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        xml.writeStartElement(ArraysNs, EntryName);
        xml.writeTextElement(ArraysNs, QStringLiteral("Key"), it.key());
        WriteValue(xml, it.value());
        xml.writeEndElement();
    }
}

// Moves to the next start or end element, failing on anything but white space
// in between.
QXmlStreamReader::TokenType NextElement(QXmlStreamReader& xml)
{
    // atEnd is also true after a parse error, so the loop ends on malformed input and the error is
    // reported below. Comments between elements are passed over.
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement || token == QXmlStreamReader::EndElement)
            return token;
        if (token == QXmlStreamReader::Characters && !xml.isWhitespace())
            Fail(QStringLiteral("unexpected text"));
    }
    Fail(xml.hasError() ? xml.errorString() : QStringLiteral("the file ends early"));
}

void ExpectStart(QXmlStreamReader& xml, const QString& name)
{
    if (NextElement(xml) != QXmlStreamReader::StartElement || xml.name() != name || xml.namespaceUri() != ArraysNs)
        Fail(QStringLiteral("expected ") + name);
}

// Dictionaries inside dictionaries: the pages' states hold a few levels;
// each costs the reader a frame or two of the stack.
constexpr int MaxDictionaryDepth = 64;

QVariantMap ReadEntries(QXmlStreamReader& xml, int depth);

// The value element the reader comes to, read up to and including its end
// element; none when its text does not read as its kind.
std::optional<QVariant> ReadValue(QXmlStreamReader& xml, int depth)
{
    ExpectStart(xml, QStringLiteral("Value"));
    const auto attributes = xml.attributes();
    const QString type = attributes.value(InstanceNs, QStringLiteral("type")).toString();
    // The kind is an XML Schema type name; its prefix is whatever the writer
    // bound to the schema namespace.
    const QString local = type.mid(type.indexOf(u':') + 1);
    // Tested before the kind, since a plain null carries no type and would otherwise fail as an
    // unknown kind.
    if (attributes.value(InstanceNs, QStringLiteral("nil")) == QLatin1String("true")) {
        if (NextElement(xml) != QXmlStreamReader::EndElement)
            Fail(QStringLiteral("a null value has content"));
        return local == QLatin1String("dateTime") ? QVariant(QDateTime()) : QVariant();
    }
    if (type == DictionaryName)
        return ReadEntries(xml, depth + 1);

    // A child element inside a simple value is an error here. On success the reader stands on the
    // end element of the value, even if the text is then rejected, so the caller can go on to the
    // next entry.
    const QString text = xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    if (xml.hasError())
        Fail(xml.errorString());
    bool ok = true;
    QVariant value;
    if (local == QLatin1String("string")) {
        value = text;
    } else if (local == QLatin1String("boolean")) {
        ok = text == QLatin1String("true") || text == QLatin1String("false");
        value = text == QLatin1String("true");
    } else if (local == QLatin1String("int")) {
        // A number out of range fails as well: 3000000000 does not fit an int, so its entry is
        // left out, not cut down.
        value = text.toInt(&ok);
    } else if (local == QLatin1String("long")) {
        value = text.toLongLong(&ok);
    } else if (local == QLatin1String("double")) {
        const double number = text.toDouble(&ok);
        ok = ok && std::isfinite(number);
        value = number;
    } else if (local == QLatin1String("dateTime")) {
        const QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
        ok = time.isValid();
        value = time;
    } else {
        // Unlike malformed text, an unknown or absent kind fails the whole read.
        Fail(QStringLiteral("unknown kind ") + type);
    }
    if (!ok) {
        qCWarning(QuorbelSessionState) << "left out a malformed" << local << "value:" << text;
        return std::nullopt;
    }
    return value;
}

// Reads the entries of the dictionary element the reader stands on, up to and
// including its end element. An entry whose value does not read is left out,
// so one bad value costs that value and not the whole session.
QVariantMap ReadEntries(QXmlStreamReader& xml, int depth)
{
    // The root dictionary is depth 1 and each nested one adds 1, so 64 levels pass and the 65th
    // fails. This bounds the recursion whatever the file holds.
    if (depth > MaxDictionaryDepth)
        Fail(QStringLiteral("dictionaries nested deeper than %1").arg(MaxDictionaryDepth));
    QVariantMap map;
    // The end elements of the entries are consumed inside the loop, so the end element that stops
    // it is the dictionary's own.
    while (NextElement(xml) == QXmlStreamReader::StartElement) {
        if (xml.name() != EntryName || xml.namespaceUri() != ArraysNs)
            Fail(QStringLiteral("expected ") + EntryName);
        ExpectStart(xml, QStringLiteral("Key"));
        const QString key = xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (xml.hasError())
            Fail(xml.errorString());
        // A repeated key keeps the last value that reads: with 5 and then a malformed number under
        // one key, 5 stays.
        if (std::optional<QVariant> value = ReadValue(xml, depth))
            map.insert(key, *std::move(value));
        if (NextElement(xml) != QXmlStreamReader::EndElement)
            Fail(QStringLiteral("an entry holds more than a key and a value"));
    }
    return map;
}

} // namespace

bool SessionStateXml::IsPlainValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::QDateTime:
        return true;
    case QMetaType::Double:
        // An infinity or NaN would be written as text that ReadValue drops, so it is refused
        // before saving.
        return std::isfinite(value.toDouble());
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        // Checks nested maps to any depth; an empty map passes.
        return std::all_of(map.cbegin(), map.cend(), [](const QVariant& v) { return IsPlainValue(v); });
    }
    default:
        return false;
    }
}

QByteArray SessionStateXml::Write(const QVariantMap& state)
{
    // Done before any output, so a bad value deep in the tree fails at once. It also catches
    // non-finite doubles, which WriteValue does not test.
    if (!IsPlainValue(state))
        Fail(QStringLiteral("the state holds a value that cannot be saved"));
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    // The indentation adds white space between elements, which NextElement skips.
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    // Declared before the root element is started, so the three bindings land on the root and hold
    // for everything inside it.
    xml.writeNamespace(ArraysNs, QString());
    xml.writeNamespace(InstanceNs, QStringLiteral("i"));
    xml.writeNamespace(SchemaNs, QStringLiteral("xsd"));
    xml.writeStartElement(ArraysNs, DictionaryName);
    WriteEntries(xml, state);
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

QVariantMap SessionStateXml::Read(const QByteArray& bytes)
{
    if (bytes.size() > MaxBytes)
        Fail(QStringLiteral("the file is longer than %1 bytes").arg(MaxBytes));
    QXmlStreamReader xml(bytes);
    // Stops at the document start or the first element, or at the end on an error; empty input
    // then fails in NextElement below.
    while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::StartDocument && !xml.isStartElement()) {
    }
    if (xml.tokenType() == QXmlStreamReader::StartDocument) {
        const QString encoding = xml.documentEncoding().toString().toLower();
        // A file that declares no encoding passes, and so does any name that begins with utf-16,
        // such as utf-16le.
        if (!encoding.isEmpty() && encoding != QLatin1String("utf-8") && !encoding.startsWith(QLatin1String("utf-16")))
            Fail(QStringLiteral("unsupported encoding ") + encoding);
    }
    if (!xml.isStartElement() && NextElement(xml) != QXmlStreamReader::StartElement)
        Fail(QStringLiteral("no dictionary"));
    if (xml.name() != DictionaryName || xml.namespaceUri() != ArraysNs)
        Fail(QStringLiteral("not a session state"));
    QVariantMap state = ReadEntries(xml, 1);
    // Reads on to the very end, so that trailing text, a second element or a late parse error
    // refuses the file; comments and white space may follow the dictionary.
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement || (token == QXmlStreamReader::Characters && !xml.isWhitespace()))
            Fail(QStringLiteral("content after the dictionary"));
    }
    if (xml.hasError())
        Fail(xml.errorString());
    return state;
}

} // namespace Quorbel
