/*
 * Supplies the text functions as local statics, built on the first call and returned by reference,
 * so a caller may keep the reference.
 */
#include "social/profile/UserConverterFunctions.h"

#include "api/records/community/StasheryItem.h"
#include "texts/TextDirection.h"

#include <memory>

namespace Quorbel {

const std::function<QString(int)>& UserConverterFunctions::CountRegulatoryFunc()
{
    static const std::function<QString(int)> func = [](int count) {
        // The larger limit is tested first: 1,000,000 also passes the second test and would read
        // "1000K". At 999,999 the result is still "999K".
        if (count >= 1'000'000)
            return QString::number(count / 1'000'000) + QLatin1Char('M');
        if (count >= 100'000)
            return QString::number(count / 1'000) + QLatin1Char('K');
        return QString::number(count);
    };
    return func;
}

const std::function<QString(const QVariant&)>& UserConverterFunctions::StasheryTitleFunc()
{
    static const std::function<QString(const QVariant&)> func = [](const QVariant& value) {
        if (!value.canConvert<std::shared_ptr<StasheryItem>>())
            return QString();
        const auto collection = value.value<std::shared_ptr<StasheryItem>>();
        // A variant can hold the right type and still carry a null pointer, so the type test above
        // is not enough.
        if (!collection)
            return QString();
        return QStringLiteral("%1(%2)").arg(collection->title()).arg(collection->photos_count());
    };
    return func;
}

const std::function<QString(const QString&)>& UserConverterFunctions::AtToTextFunc()
{
    static const std::function<QString(const QString&)> func = [](const QString& value) {
        return TextDirection::UserName(value);
    };
    return func;
}

} // namespace Quorbel
