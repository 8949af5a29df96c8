#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace Quorbel {

// Times the community service sends as text, read the same way whatever the
// user's language and region: ISO 8601 ("2024-05-01T10:20:30.123Z",
// "2024-05-01 10:20:30", with or without an offset), the "/Date(…)/" form,
// and the invariant month/day/year form ("05/01/2024 10:20:30", optionally
// with AM/PM). A time without an offset is local time.
class ServerTime {
public:
    static std::optional<QDateTime> Parse(const QString& text);
    // The same, raising FormatException for text that is not a time.
    static QDateTime ParseOrThrow(const QString& text);
};

} // namespace Quorbel
