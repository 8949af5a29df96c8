#pragma once

#include <QString>

#include <functional>

namespace Quorbel {
class StasheryItem;
}

namespace Quorbel::Social {

// How the pages' item layouts show user values as text. Each function is
// made once per process and the same object is handed out on every read.
class UserConverterFunctions final {
public:
    UserConverterFunctions() = delete;

    // "@" in front of a user name.
    static const std::function<QString(const QString&)>& AtToTextFunc();
    // A collection's title with its item count, "Trips(12)"; empty for none.
    static const std::function<QString(const StasheryItem*)>& StasheryTitleFunc();
    // Whole millions with "M" from a million on, whole thousands with "K"
    // from 100,000 on, else the number itself.
    static const std::function<QString(qint64)>& CountRegulatoryFunc();

    // A compact count: up to 999 as it is, then thousands, millions and
    // billions with "k", "m" and "b" and at most two decimals, cut (not
    // rounded), in the current locale's number format.
    static QString Format(int number);
};

} // namespace Quorbel::Social
