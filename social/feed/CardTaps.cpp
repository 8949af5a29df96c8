#include "social/feed/CardTaps.h"

namespace Quorbel {

CardTaps::Outcome CardTaps::Tapped(int tappedRow, qint64 now)
{
    if (row && *row == tappedRow && now - since < interval) {
        row.reset();
        return Outcome::Double;
    }
    // A tap on another card, or one after the wait, starts a wait of its own;
    // a single tap still waiting elsewhere is dropped with it.
    row = tappedRow;
    since = now;
    return Outcome::Waiting;
}

std::optional<int> CardTaps::Due(qint64 now)
{
    if (!row || now - since < interval)
        return std::nullopt;
    const int due = *row;
    row.reset();
    return due;
}

std::optional<qint64> CardTaps::DueAt() const
{
    if (!row)
        return std::nullopt;
    return since + interval;
}

} // namespace Quorbel
