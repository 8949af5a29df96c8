#pragma once

class QLineEdit;

namespace Quorbel {

// Number boxes that accept only what they can read: the digits of the box's
// text are kept, in order, with the caret after the last one.
class DigitFilter final {
public:
    DigitFilter() = delete;

    // Answers whether the text changed (it raises the box's text change).
    static bool KeepDigits(QLineEdit* box);
};

} // namespace Quorbel
