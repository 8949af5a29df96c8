/*
 * Scans the pairs from the front with case-sensitive matching. Has tells a key with an empty value
 * from an absent one.
 */
#include "navigation/links/DecodedLink.h"

namespace Quorbel {

bool DecodedLink::Has(const QString& key) const
{
    for (const auto& [name, value] : query) {
        if (name == key)
            return true;
    }
    return false;
}

QString DecodedLink::Value(const QString& key) const
{
    for (const auto& [name, value] : query) {
        if (name == key)
            return value;
    }
    return {};
}

} // namespace Quorbel
