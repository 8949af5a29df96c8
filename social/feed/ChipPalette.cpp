#include "social/feed/ChipPalette.h"

#include <QRandomGenerator>

#include <algorithm>

namespace Quorbel {

const std::array<const char*, 20> ChipPalette::Colors{
    "#00C4F5", "#C970EB", "#0FA691", "#BADD28", "#0370c9", "#FF614F", "#FFC100", "#0087FF", "#FA63B5", "#B00366",
    "#9611FF", "#F00A87", "#FFCE02", "#700CCE", "#05CFC7", "#D1E82D", "#A326A1", "#FFE005", "#9612FF", "#05CEC6"};

QString ChipPalette::GetNextColor()
{
    const int index = nextColorIndex % static_cast<int>(Colors.size());
    ++nextColorIndex;
    return QString::fromLatin1(Colors[index]);
}

QList<HashtagChip> ChipPalette::Chips(const QStringList& tags)
{
    QStringList order = tags;
    std::shuffle(order.begin(), order.end(), *QRandomGenerator::global());
    QList<HashtagChip> chips;
    for (const QString& tag : order.mid(0, MaxChips))
        chips.push_back(HashtagChip::Make(tag, GetNextColor()));
    return chips;
}

} // namespace Quorbel
