/*
 * Appends typed key and value pairs to one ordered list and returns the same object so that calls
 * can be chained; a repeated key is appended again, not replaced.
 */
#include "foundation/analytics/AnalyticsAttributes.h"

namespace Quorbel {

AnalyticsAttributes& AnalyticsAttributes::Add(const QString& key, const QString& value)
{
    // A null text is stored as the empty state, while an empty but non-null one stays a text.
    if (value.isNull())
        m_entries.emplace_back(key, std::monostate{});
    else
        m_entries.emplace_back(key, value);
    return *this;
}

AnalyticsAttributes& AnalyticsAttributes::Add(const QString& key, bool value)
{
    m_entries.emplace_back(key, value);
    return *this;
}

AnalyticsAttributes& AnalyticsAttributes::Add(const QString& key, qint64 value)
{
    m_entries.emplace_back(key, value);
    return *this;
}

AnalyticsAttributes& AnalyticsAttributes::Add(const QString& key, double value)
{
    m_entries.emplace_back(key, value);
    return *this;
}

} // namespace Quorbel
