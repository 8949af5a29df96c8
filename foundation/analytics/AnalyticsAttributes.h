#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace Quorbel {

// One attribute value of an analytics event: a text, a flag, a whole number,
// a floating-point number, or nothing (left out of the event text).
using AnalyticsValue = std::variant<std::monostate, QString, bool, qint64, double>;

// The attributes of an event, in the order they were added: the order of the
// members in the event text.
class AnalyticsAttributes {
public:
    using Entry = std::pair<QString, AnalyticsValue>;

    AnalyticsAttributes& Add(const QString& key, const QString& value);
    AnalyticsAttributes& Add(const QString& key, const char* value) { return Add(key, QString::fromUtf8(value)); }
    AnalyticsAttributes& Add(const QString& key, bool value);
    AnalyticsAttributes& Add(const QString& key, int value) { return Add(key, static_cast<qint64>(value)); }
    AnalyticsAttributes& Add(const QString& key, qint64 value);
    AnalyticsAttributes& Add(const QString& key, double value);
    // A missing value is kept as a key and left out of the text.
    template<typename T>
    AnalyticsAttributes& Add(const QString& key, const std::optional<T>& value)
    {
        if (value)
            return Add(key, *value);
        m_entries.emplace_back(key, std::monostate{});
        return *this;
    }

    const std::vector<Entry>& Entries() const { return m_entries; }
    bool IsEmpty() const { return m_entries.empty(); }

private:
    std::vector<Entry> m_entries;
};

} // namespace Quorbel
