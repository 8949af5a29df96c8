#include "resources/SvgElement.h"

#include <QBuffer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Quorbel::Svg {
namespace {

[[noreturn]] void Fail(const QXmlStreamReader& xml, const QString& why)
{
    throw SvgFormatError(
        QStringLiteral("not a readable SVG file (line %1): %2").arg(xml.lineNumber()).arg(why).toStdString());
}

const QString SvgNamespace = QStringLiteral("http://www.w3.org/2000/svg");
const QString XlinkNamespace = QStringLiteral("http://www.w3.org/1999/xlink");

[[noreturn]] void FailLimit(const QXmlStreamReader& xml, const QString& why)
{
    throw SvgLimitError(
        QStringLiteral("not a readable SVG file (line %1): %2").arg(xml.lineNumber()).arg(why).toStdString());
}

// depth counts the element itself: the root is at 1.
SvgElement ReadElement(QXmlStreamReader& xml, bool keepsCharacters, int depth)
{
    if (depth > SvgElement::MaxDepth)
        FailLimit(xml, QStringLiteral("elements are nested deeper than %1 levels").arg(SvgElement::MaxDepth));
    if (xml.characterOffset() > SvgElement::MaxDocumentBytes)
        FailLimit(xml, QStringLiteral("the document is longer than %1 bytes").arg(SvgElement::MaxDocumentBytes));
    SvgElement element;
    // Name and attributes are copied out before the next readNext, because the reader's views hold
    // only for the current token.
    element.localName = xml.name().toString();
    for (const QXmlStreamAttribute& attribute : xml.attributes()) {
        // Attributes are looked up by their plain name; namespaced ones
        // (xlink:href, sodipodi:…) keep their qualified name.
        element.attributes.insert(attribute.qualifiedName().toString(), attribute.value().toString());
    }
    // The flag passes down to descendants, so a tspan inside a text keeps its characters too.
    keepsCharacters = keepsCharacters || element.localName == u"text" || element.localName == u"style";
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            // The call consumes the child up to its end tag, so the EndElement seen below is this
            // element's own. An XML error makes atEnd true, which ends the loop at each level.
            element.children.push_back(ReadElement(xml, keepsCharacters, depth + 1));
        } else if (token == QXmlStreamReader::EndElement) {
            break;
        } else if (token == QXmlStreamReader::Characters && keepsCharacters) {
            SvgElement characters;
            characters.localName = SvgElement::TextNode;
            characters.text = xml.text().toString();
            element.children.push_back(std::move(characters));
        }
    }
    return element;
}

void WriteElement(QXmlStreamWriter& xml, const SvgElement& element)
{
    if (element.localName == SvgElement::TextNode) {
        xml.writeCharacters(element.text);
        return;
    }
    xml.writeStartElement(SvgNamespace, element.localName);
    for (auto attribute = element.attributes.cbegin(); attribute != element.attributes.cend(); ++attribute) {
        const QString& name = attribute.key();
        if (name.startsWith(u"xlink:"))
            xml.writeAttribute(XlinkNamespace, name.mid(6), attribute.value());
        else if (name.startsWith(u"xml:") || !name.contains(u':'))
            xml.writeAttribute(name, attribute.value());
    }
    for (const SvgElement& child : element.children)
        WriteElement(xml, child);
    xml.writeEndElement();
}

} // namespace

SvgElement SvgElement::Parse(QIODevice& device)
{
    QXmlStreamReader xml(&device);
    // A sequential device cannot tell its length beforehand, so for it the check in ReadElement is
    // the one that stops a long document.
    if (!device.isSequential() && device.size() > MaxDocumentBytes)
        FailLimit(xml, QStringLiteral("the document is longer than %1 bytes").arg(MaxDocumentBytes));
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::DTD) {
            if (!xml.entityDeclarations().isEmpty() || xml.text().contains(u"<!ENTITY"))
                Fail(xml, QStringLiteral("the document declares entities"));
        } else if (token == QXmlStreamReader::StartElement) {
            SvgElement root = ReadElement(xml, false, 1);
            if (xml.hasError())
                Fail(xml, xml.errorString());
            // Reads on to the end so that malformed content after the root is reported; only an
            // early end of input is let pass there.
            while (!xml.atEnd())
                xml.readNext();
            if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
                Fail(xml, xml.errorString());
            return root;
        }
    }
    Fail(xml, xml.hasError() ? xml.errorString() : QStringLiteral("the document has no root element"));
}

SvgElement SvgElement::Parse(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    return Parse(buffer);
}

QByteArray SvgElement::ToDocument() const
{
    QByteArray document;
    QXmlStreamWriter xml(&document);
    // Declared before the first element is started, both namespaces land on the root element.
    xml.writeDefaultNamespace(SvgNamespace);
    xml.writeNamespace(XlinkNamespace, QStringLiteral("xlink"));
    WriteElement(xml, *this);
    return document;
}

} // namespace Quorbel::Svg
