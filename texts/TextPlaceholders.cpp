#include "texts/TextPlaceholders.h"

namespace Quorbel {

QString TextPlaceholders::Fill(QStringView text, std::span<const Value> values)
{
    QString filled;
    filled.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const Value* match = nullptr;
        for (const Value& v : values) {
            if (!v.marker.isEmpty() && text.sliced(i).startsWith(v.marker)
                && (!match || v.marker.size() > match->marker.size()))
                match = &v;
        }
        if (match) {
            if (match->value)
                filled += *match->value;
            i += match->marker.size();
        } else {
            filled += text[i];
            ++i;
        }
    }
    return filled;
}

} // namespace Quorbel
