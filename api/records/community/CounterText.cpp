/*
 * Shortens counters with integer arithmetic, so no floating-point error can tip a rounding.
 */
#include "api/records/community/CounterText.h"

#include <QLocale>

namespace Quorbel {
namespace {

// count / unit rounded half up to `decimals` places (count is positive).
QString Scaled(qint64 count, qint64 unit, int decimals)
{
    qint64 scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // Adding half a unit before the division rounds halves up: 15550 by 1000 with one decimal
    // gives 156000 / 1000 = 156, shown as 15.6.
    const qint64 rounded = (count * scale + unit / 2) / unit;
    const QLocale locale;
    QString text = QString::number(rounded / scale);
    // The padding keeps leading zeros: 1050000 in millions leaves 5, which must become "05" to
    // read 1.05.
    QString fraction = QString::number(rounded % scale).rightJustified(decimals, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += locale.decimalPoint() + fraction;
    return text;
}

} // namespace

QString CounterText::ShortForm(qint64 count)
{
    // Negative counts are taken here too, so Scaled gets positive ones only.
    if (count < 10000)
        return count == 0 ? QStringLiteral("0") : QLocale().toString(count);
    if (count < 1000000)
        return Scaled(count, 1000, 1) + QLatin1Char('K');
    return Scaled(count, 1000000, 2) + QLatin1Char('M');
}

QString CounterText::WithLabel(qint64 count, const QString& label)
{
    return ShortForm(count) + QLatin1Char(' ') + label;
}

} // namespace Quorbel
