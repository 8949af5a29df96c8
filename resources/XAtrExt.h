#pragma once

#include <QColor>
#include <QString>

#include <optional>
#include <vector>

namespace Quorbel::Svg {

// How the SVG readers read attribute and style text. Numbers always use "."
// as the decimal point, whatever the user's language; a number that does not
// read throws SvgFormatError naming what it was for.
namespace XAtrExt {

// The last six characters read as hexadecimal 0xRRGGBB; 0 when there are
// fewer or they are not hexadecimal digits.
quint32 HexToUInt(const QString& text);
// The colour of a 0xRRGGBB value with alpha a.
QColor ToColor(quint32 hex, quint8 a);
bool StartsWith(const QString& text, const QString& prefix);

float FloatValue(const QString& text, const char* what);
int IntValue(const QString& text, const char* what);

// A size of the root element in pixels: px and bare numbers as they stand,
// inches ("in", "inch") at 120 pixels each, truncated toward zero; no text or
// any other unit (%, pt, mm, em) gives 0. A number that does not read throws.
int SizeComponent(const QString& text);

// The value of one entry of a style text ("name: value; …"), trimmed; none
// when the style has no such entry.
std::optional<QString> StyleValue(const QString& style, const QString& name);

// The id a paint value names with "url(#id)"; none when the value is no
// reference. A reference without its ")" throws.
std::optional<QString> UrlReference(const QString& value);

// The six numbers a, b, c, d, e, f of a "matrix(…)" transform; none when the
// text holds no matrix.
std::optional<std::vector<float>> Matrix(const QString& transform);

} // namespace XAtrExt
} // namespace Quorbel::Svg
