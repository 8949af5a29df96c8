#pragma once

#include <QString>

namespace Quorbel {

// A confirmed save-as choice: the file name with its extension, and the
// lower-case format that extension names.
struct RenameEventArgs {
    QString FileName;
    QString Type;
};

} // namespace Quorbel
