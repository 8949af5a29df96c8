#pragma once

#include <QString>

namespace Quorbel {

// The raw facts of one failure, as a crash report carries them.
struct ExceptionData {
    QString exception; // the failure's class name
    QString message;
    bool is_handled = false;
    QString stacktrace; // null when there is none
};

} // namespace Quorbel
