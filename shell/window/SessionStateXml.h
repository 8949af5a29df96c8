#pragma once

#include <QByteArray>
#include <QVariantMap>

#include <stdexcept>

namespace Quorbel {

// The session state file is the data-contract XML form of a dictionary from
// strings to values: an "ArrayOfKeyValueOfstringanyType" of
// "KeyValueOfstringanyType" entries whose values name their kind with an
// xsi:type attribute. Only plain kinds are written (text, whole and floating
// numbers, booleans, date and time, nested dictionaries and null), so what is
// read back is exactly what was saved; an invalid date and time is a null
// that names its kind and reads back as an invalid QDateTime.
class SessionStateXmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SessionStateXml {
public:
    SessionStateXml() = delete;

    // Fails with SessionStateXmlError for a value of any other kind.
    static QByteArray Write(const QVariantMap& state);
    // Fails with SessionStateXmlError for anything but a complete dictionary
    // of this format (UTF-8 or UTF-16 with a byte-order mark). An entry whose
    // text does not read as its kind (a number that is none, say) is left out
    // and the rest is read. A file longer than MaxBytes, or with dictionaries
    // nested deeper than 64, is refused whole.
    static QVariantMap Read(const QByteArray& bytes);

    // Far past a session of every page with a drawing of many strokes.
    static constexpr qsizetype MaxBytes = 256LL * 1024 * 1024;

    static bool IsPlainValue(const QVariant& value);
};

} // namespace Quorbel
