#pragma once

#include <QString>
#include <QVariant>

#include <functional>

namespace Quorbel {

// The display texts of the user templates: counts shortened to thousands and
// millions, a collection's title with its photo count, a user name with "@".
class UserConverterFunctions final {
public:
    UserConverterFunctions() = delete;

    // 2,500,000 → "2M", 123,456 → "123K", 99,999 → "99999" (remainders dropped).
    static const std::function<QString(int)>& CountRegulatoryFunc();
    // A collection: "Trips(12)"; anything else: "".
    static const std::function<QString(const QVariant&)>& StasheryTitleFunc();
    static const std::function<QString(const QString&)>& AtToTextFunc();
};

} // namespace Quorbel
