#pragma once

#include <QMetaType>
#include <QString>

namespace Quorbel {

// One word of a photo description: a hashtag (shown as a link) or any other
// word.
struct DescriptionPiece {
    enum Kind { Hashtag = 0, Word = 1 };

    QString text;
    int kind = Word;

    bool operator==(const DescriptionPiece&) const = default;
};

} // namespace Quorbel

Q_DECLARE_METATYPE(Quorbel::DescriptionPiece)
