#pragma once

#include <QString>

namespace Quorbel {

// One of the feed's followed-hashtag chips: its colour, the text it shows and
// the link a tap opens.
struct HashtagChip {
    QString color;
    QString hashtag;
    QString action;

    // The chip of a tag. The tag goes into the link as one query value,
    // percent-encoded, so that a tag with a blank, "&" or "#" stays one tag.
    static HashtagChip Make(const QString& tag, const QString& color);
};

} // namespace Quorbel
