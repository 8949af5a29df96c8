/*
 * Turns user names, collections and counts into display text. Three methods hand out function
 * objects held in local statics, which C++ initialises once even under concurrent first calls;
 * Format works directly and reads the default locale.
 */
#include "social/signin/UserConverterFunctions.h"

#include "api/records/community/StasheryItem.h"
#include "texts/TextDirection.h"

#include <QLocale>

#include <array>

namespace Quorbel::Social {

const std::function<QString(const QString&)>& UserConverterFunctions::AtToTextFunc()
{
    static const std::function<QString(const QString&)> function = [](const QString& name) { return TextDirection::UserName(name); };
    return function;
}

const std::function<QString(const StasheryItem*)>& UserConverterFunctions::StasheryTitleFunc()
{
    static const std::function<QString(const StasheryItem*)> function = [](const StasheryItem* collection) {
        if (!collection)
            return QString();
        return collection->title() + u'(' + QString::number(collection->photos_count()) + u')';
    };
    return function;
}

const std::function<QString(qint64)>& UserConverterFunctions::CountRegulatoryFunc()
{
    static const std::function<QString(qint64)> function = [](qint64 count) {
        if (count >= 1'000'000)
            return QString::number(count / 1'000'000) + u'M';
        if (count >= 100'000)
            return QString::number(count / 1'000) + u'K';
        return QString::number(count);
    };
    return function;
}

QString UserConverterFunctions::Format(int number)
{
    static constexpr std::array<char16_t, 4> Suffixes{u'k', u'm', u'b', u't'};
    if (number < 1000)
        return QString::number(number);
    // Counted in whole numbers: a decimal logarithm of a double can land
    // just below a power of ten.
    int exponent = 0;
    qint64 power = 1;
    // For 1234567 the power climbs from 1 to 1000 to 1000000 and the exponent to 6, which picks
    // the suffix at index 6 / 3 - 1 = 1, the m.
    while (power * 1000 <= number) {
        power *= 1000;
        exponent += 3;
    }
    // Widened before the multiplication, as an int would overflow from 21474837 on. 1234567 gives
    // 123, shown as 1.23.
    const qint64 hundredths = qint64(number) * 100 / power;
    QString text = QLocale().toString(double(hundredths) / 100.0, 'f', 2);
    const QString point = QLocale().decimalPoint();
    // 2000 goes from 2.00 to 2. and then to 2. The point stops this loop before it eats zeros of
    // the whole part, as in 100.00.
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(point))
        text.chop(point.size());
    return text + QChar(Suffixes[exponent / 3 - 1]);
}

} // namespace Quorbel::Social
