#include "composition/resources/SvgElement.h"

#include <QBuffer>
#include <QXmlStreamReader>

namespace Quorbel::Svg {
namespace {

[[noreturn]] void Fail(const QXmlStreamReader& xml, const QString& why)
{
    throw SvgFormatError(
        QStringLiteral("not a readable SVG file (line %1): %2").arg(xml.lineNumber()).arg(why).toStdString());
}

SvgElement ReadElement(QXmlStreamReader& xml)
{
    SvgElement element;
    element.localName = xml.name().toString();
    for (const QXmlStreamAttribute& attribute : xml.attributes()) {
        // Attributes are looked up by their plain name; namespaced ones
        // (xlink:href, sodipodi:…) keep their qualified name.
        element.attributes.insert(attribute.qualifiedName().toString(), attribute.value().toString());
    }
    while (xml.readNextStartElement())
        element.children.push_back(ReadElement(xml));
    return element;
}

} // namespace

SvgElement SvgElement::Parse(QIODevice& device)
{
    QXmlStreamReader xml(&device);
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::DTD) {
            if (!xml.entityDeclarations().isEmpty() || xml.text().contains(u"<!ENTITY"))
                Fail(xml, QStringLiteral("the document declares entities"));
        } else if (token == QXmlStreamReader::StartElement) {
            SvgElement root = ReadElement(xml);
            if (xml.hasError())
                Fail(xml, xml.errorString());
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

} // namespace Quorbel::Svg
