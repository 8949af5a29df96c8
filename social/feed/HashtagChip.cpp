/*
 * Builds a chip whose link carries the encoded tag: "rock & roll" ends the link as
 * tag=rock%20%26%20roll.
 */
#include "social/feed/HashtagChip.h"
#include "texts/TextDirection.h"

#include <QUrl>

namespace Quorbel {

HashtagChip HashtagChip::Make(const QString& tag, const QString& color)
{
    const QString link = QStringLiteral("quorbel://photos?tag={0}");
    return {color, TextDirection::Tag(tag),
            QString(link).replace(QStringLiteral("{0}"), QString::fromLatin1(QUrl::toPercentEncoding(tag)))};
}

} // namespace Quorbel
