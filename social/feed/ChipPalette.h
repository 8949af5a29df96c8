#pragma once

#include "social/feed/HashtagChip.h"

#include <QList>
#include <QStringList>

#include <array>

namespace Quorbel {

// The colours of the feed's hashtag chips and the chips of a tag list. The
// colour counter lives as long as the palette, so colours go on cycling over
// reshuffles instead of being tied to a tag or restarting.
class ChipPalette {
public:
    static constexpr int MaxChips = 20;
    static const std::array<const char*, 20> Colors;

    QString GetNextColor();
    // Up to MaxChips of the tags, drawn in a fresh random order each call,
    // each with the next colour.
    QList<HashtagChip> Chips(const QStringList& tags);

private:
    int nextColorIndex = 0;
};

} // namespace Quorbel
