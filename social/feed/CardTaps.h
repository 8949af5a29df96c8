#pragma once

#include <QtGlobal>

#include <optional>

namespace Quorbel {

// Tells a single tap on a feed card's photo from a double tap. A tap waits
// the double-click interval before it counts as single; a second tap on the
// same card within it makes a double tap instead, and the single tap never
// comes. Times are the caller's clock in milliseconds, so the rule runs on
// any clock (the page's is the event loop's).
class CardTaps {
public:
    enum class Outcome { Waiting, Double };

    explicit CardTaps(int doubleClickMs) : interval(doubleClickMs) {}

    int Interval() const { return interval; }
    // A tap on the card at row.
    Outcome Tapped(int row, qint64 now);
    // The single tap whose wait has run out by now, once.
    std::optional<int> Due(qint64 now);
    // When the waiting tap falls due; nothing when none waits.
    std::optional<qint64> DueAt() const;

private:
    const int interval;
    std::optional<int> row;
    qint64 since = 0;
};

} // namespace Quorbel
