#pragma once

#include <QString>
#include <QStringView>

#include <initializer_list>
#include <optional>
#include <span>

namespace Quorbel {

// Fills the placeholders of a text ("%s", "%d", "%1$s", "%2$s") by plain
// replacement of the exact marker, never by format items, so that "%1$s"
// and any "%" or brace in a value stay as they are.
class TextPlaceholders {
public:
    struct Value {
        QStringView marker;        // "%s", "%1$s", ...
        std::optional<QString> value; // nothing removes the marker
    };

    // Replaces every occurrence of each marker with its value, in one pass
    // over the text: a value is never searched for markers itself. Markers
    // not named, and everything else in the text, stay untouched.
    static QString Fill(QStringView text, std::span<const Value> values);
    static QString Fill(QStringView text, std::initializer_list<Value> values)
    {
        return Fill(text, std::span<const Value>(values.begin(), values.size()));
    }
};

} // namespace Quorbel
