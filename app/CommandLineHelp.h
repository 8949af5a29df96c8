#pragma once

#include <optional>

namespace Quorbel {

// What `quorbel --help` and `quorbel --version` print: the program takes
// pictures, `--share PICTURE` and quorbel:// links, and a desktop user who
// asks for help expects to read that and get the prompt back, not a window.
class CommandLineHelp {
public:
    // Prints the help or the version to stdout when the arguments ask for
    // one, and answers the exit status; nothing when the program should start.
    static std::optional<int> Answer(int argc, char** argv);
};

} // namespace Quorbel
