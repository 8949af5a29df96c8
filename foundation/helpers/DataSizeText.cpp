/*
 * Picks the largest unit of 1024 that fits the byte count and puts the number into the "%s" of a
 * translated text.
 */
#include "foundation/helpers/DataSizeText.h"

#include "texts/AppResources.h"

#include <algorithm>

namespace Quorbel {

QString DataSizeText::Of(qint64 bytes)
{
    constexpr qint64 megabyte = 1024 * 1024;
    constexpr qint64 gigabyte = 1024 * megabyte;
    bytes = std::max<qint64>(bytes, 0);
    const auto tenths = [bytes](qint64 unit) { return QString::number(double(bytes) / unit, 'f', 1); };
    if (bytes >= gigabyte)
        return AppResources::gen_size_gigabytes().replace(QLatin1String("%s"), tenths(gigabyte));
    if (bytes >= megabyte)
        return AppResources::gen_size_megabytes().replace(QLatin1String("%s"), tenths(megabyte));
    // Kilobytes are rounded up, so 1 byte reads as 1 and 1025 bytes as 2, while 0 stays 0.
    return AppResources::gen_size_kilobytes().replace(QLatin1String("%s"), QString::number((bytes + 1023) / 1024));
}

} // namespace Quorbel
