#pragma once

#include <QChar>
#include <QStringView>

#include <vector>

namespace Quorbel::Svg {

// One command letter of SVG path data with the numbers written after it, up
// to the next letter (repeated coordinate sets included).
struct PathCommandTokens {
    QChar command;
    std::vector<float> numbers;
    bool operator==(const PathCommandTokens&) const = default;
};

// The path-data tokenizer. Numbers follow the SVG grammar: an optional sign,
// digits with at most one ".", an optional exponent; a sign or a second "."
// starts the next number, so "10-5" is 10 and -5, ".5.5" is .5 and .5 and
// "1e-3" one number. Separators are white space and single commas. The arc
// flags of A and a may be written without separators ("a1 1 0 1110 10").
//
// Path data that breaks the grammar (a letter that is no path command, a
// number before the first command, "--5", a lone "." or "e") throws
// SvgFormatError naming the position: a picture is never drawn from half its
// data without a word.
class StringIterator {
public:
    static std::vector<PathCommandTokens> ReadData(QStringView data);
};

} // namespace Quorbel::Svg
