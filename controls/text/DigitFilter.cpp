/*
 * Reduces a line edit's text to ASCII digits: "1a2" becomes "12".
 */
#include "controls/text/DigitFilter.h"

#include <QLineEdit>

namespace Quorbel {

bool DigitFilter::KeepDigits(QLineEdit* box)
{
    const QString text = box->text();
    QString digits;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    // Stops a text-change handler that calls this from recursing endlessly.
    if (digits == text)
        return false;
    box->setText(digits);
    box->setCursorPosition(int(digits.size()));
    return true;
}

} // namespace Quorbel
