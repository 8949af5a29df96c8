/*
 * Turns text into the geometry and fill of a path. Each setter parses first, then hands the result
 * to the path, and only then stores the text and signals, so an exception from parsing leaves the
 * stored text as it was.
 */
#include "shell/widgets/StringPathControl.h"

#include "platform/ui/PathMarkup.h"
#include "foundation/helpers/Ext.h"

#include <QColor>

#include <optional>
#include <stdexcept>

namespace Quorbel {

namespace {

QBrush BrushFromText(const QString& text)
{
    const QString trimmed = text.trimmed();
    // A default brush has no style and paints nothing.
    if (trimmed.isEmpty())
        return {};
    // Hexadecimal with its "#", so a six-letter name such as "Orange" stays a name.
    const std::optional<QBrush> brush = trimmed.startsWith(QLatin1Char('#')) ? Ext::HexColorToBrush(trimmed)
                                                                              : std::optional<QBrush>(QColor::fromString(trimmed));
    // An unknown name such as "Orang" still gives a brush, but one with an invalid colour, so both
    // cases are tested.
    if (!brush || !brush->color().isValid())
        throw std::invalid_argument("not a colour: " + text.toStdString());
    return *brush;
}

} // namespace

StringPathControl::StringPathControl(QWidget* parent) : Platform::Path(parent) {}

void StringPathControl::SetStringData(const QString& value)
{
    SetData(Platform::PathMarkup::Parse(value));
    data = value;
    emit PropertyChanged(QStringLiteral("StringData"));
}

void StringPathControl::SetStringFill(const QString& value)
{
    SetFill(BrushFromText(value));
    fill = value;
    emit PropertyChanged(QStringLiteral("StringFill"));
}

} // namespace Quorbel
