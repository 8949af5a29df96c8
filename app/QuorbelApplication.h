#pragma once

#include <QApplication>

namespace Quorbel {

// The Qt application of the program: a failure that escapes an event handler
// goes to the shell's reporting instead of ending the program.
class QuorbelApplication final : public QApplication {
public:
    QuorbelApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace Quorbel
