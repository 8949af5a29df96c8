/*
 * Turns enum values into the names that events carry by using the value as an index into a table,
 * so each table must list its names in the order in which the enum declares its members.
 */
#include "foundation/analytics/AnalyticsEnums.h"

#include <array>

namespace Quorbel {

namespace {

// A value outside the table comes back as decimal digits: with ten names, 3 gives the fourth name
// and 12 gives "12".
template<std::size_t N, typename E>
QString NameOf(const std::array<const char*, N>& names, E value)
{
    const auto index = static_cast<int>(value);
    if (index >= 0 && static_cast<std::size_t>(index) < N)
        return QString::fromLatin1(names[static_cast<std::size_t>(index)]);
    return QString::number(index);
}

} // namespace

QString MemberName(ChoosePicOrigin value)
{
    static constexpr std::array<const char*, 10> names{"gallery",        "camera", "quorbel_reworkable", "dropbox",
                                                       "instagram",      "quorbel_photos", "recent",
                                                       "facebook_my_photos", "one_drive", "unknown"};
    return NameOf(names, value);
}

QString MemberName(PhotoClickSource value)
{
    static constexpr std::array<const char*, 10> names{"recent",    "dropbox",     "facebook", "free_quorbel",
                                                       "gallery",   "instagram",   "local_album", "other",
                                                       "user_quorbel", "onedrive"};
    return NameOf(names, value);
}

} // namespace Quorbel
