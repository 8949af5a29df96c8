/*
 * Turns a typed colour into a QColor by trimming it, checking its characters and splitting one
 * parsed number into channels.
 */
#include "retouch/shape-mask/BackgroundColorText.h"

#include <cctype>

namespace Quorbel::Editor::ShapeMasks {

std::optional<QColor> ParseBackgroundColor(const QString& text)
{
    QString digits = text.trimmed();
    if (digits.startsWith(u'#'))
        digits.remove(0, 1);
    if (digits.size() != 6 && digits.size() != 8)
        return std::nullopt;
    for (const QChar c : digits) {
        // A character outside Latin-1 becomes 0 here, which is no hex digit, so it is refused too.
        if (!std::isxdigit(static_cast<unsigned char>(c.toLatin1())))
            return std::nullopt;
    }
    const uint v = digits.toUInt(nullptr, 16);
    const int alpha = digits.size() == 8 ? int(v >> 24) : 255;
    return QColor(int(v >> 16 & 0xFF), int(v >> 8 & 0xFF), int(v & 0xFF), alpha);
}

} // namespace Quorbel::Editor::ShapeMasks
