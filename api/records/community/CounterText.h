#pragma once

#include <QString>

namespace Quorbel {

// The short form of a counter in profile headers, in the current locale:
// grouped digits below 10000 ("9,999"), thousands with one decimal and "K"
// below 1000000 ("15.6K", "1000K"), else millions with two decimals and "M"
// ("2.35M"); halves round up, trailing zeros are dropped and 0 reads "0".
class CounterText {
public:
    static QString ShortForm(qint64 count);
    // The short form, a blank and the label: "15.6K Followers".
    static QString WithLabel(qint64 count, const QString& label);
};

} // namespace Quorbel
