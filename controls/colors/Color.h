#pragma once

#include <QColor>
#include <cstdint>
#include <ostream>

namespace Quorbel::ColorPicker {

// A colour as the pickers pass it around: four bytes, alpha first.
struct Color {
    std::uint8_t A = 0;
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;

    static constexpr Color FromArgb(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b)
    {
        return Color{a, r, g, b};
    }
    static Color FromQColor(const QColor& c)
    {
        return FromArgb(std::uint8_t(c.alpha()), std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue()));
    }
    QColor ToQColor() const { return QColor(R, G, B, A); }

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

// Readable test failures and log lines: "A,R,G,B".
inline void PrintTo(const Color& c, std::ostream* os)
{
    *os << int(c.A) << ',' << int(c.R) << ',' << int(c.G) << ',' << int(c.B);
}

// A double turned into a channel byte: truncated towards zero, kept in 0..255
// (NaN counts as 0).
std::uint8_t ToChannelByte(double value);

} // namespace Quorbel::ColorPicker
