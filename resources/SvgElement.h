#pragma once

#include <QHash>
#include <QIODevice>
#include <QString>

#include <stdexcept>
#include <vector>

namespace Quorbel::Svg {

// A file that is not a picture we can read: not well-formed XML, not SVG, or
// a value of the subset that does not read. what() says which.
class SvgFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A well-formed picture that holds what the reader cannot draw (an embedded
// image, a reference to another element), or nothing it can: drawing it
// would leave parts of it, or all of it, out.
class SvgUndrawableError : public SvgFormatError {
public:
    using SvgFormatError::SvgFormatError;
};

// A document past the reader's bounds: elements nested deeper than
// SvgElement::MaxDepth, or more than SvgElement::MaxDocumentBytes of text.
// Each walk of the tree recurses once a level, so a bound on the depth is
// what keeps a hostile file from taking the whole stack.
class SvgLimitError : public SvgFormatError {
public:
    using SvgFormatError::SvgFormatError;
};

// One element of an SVG document: its local name (prefix dropped, case as
// written), its attributes by name and its child elements in document order.
// Inside "text" and "style" elements, where the characters are the content,
// each run of characters is a child of its own named TextNode that holds
// them in `text`; elsewhere characters are dropped.
struct SvgElement {
    static inline const QString TextNode = QStringLiteral("#text");
    // Far past what drawing programs write (a few dozen levels, a few
    // megabytes), far short of what the stack or the memory would not hold.
    static constexpr int MaxDepth = 256;
    static constexpr qint64 MaxDocumentBytes = 32LL * 1024 * 1024;

    QString localName;
    QHash<QString, QString> attributes;
    std::vector<SvgElement> children;
    QString text;

    // The attribute's text; "" when it is absent.
    QString Attribute(const QString& name) const { return attributes.value(name); }
    bool HasAttribute(const QString& name) const { return attributes.contains(name); }

    // Reads a whole document and returns its root. Nothing outside the
    // document is fetched, and a document type with entity declarations is
    // refused, so a file cannot make the reader load other files or expand
    // text without bound; a plain DOCTYPE line is accepted. A document
    // nested deeper than MaxDepth or longer than MaxDocumentBytes is refused
    // as soon as the reader meets that (SvgLimitError). Throws
    // SvgFormatError.
    static SvgElement Parse(QIODevice& device);
    static SvgElement Parse(const QByteArray& data);

    // The element and its content as a standalone SVG document, for QtSvg to
    // draw: the SVG namespace is the default one, and attributes of foreign
    // namespaces (editors' own) are left out.
    QByteArray ToDocument() const;
};

} // namespace Quorbel::Svg
