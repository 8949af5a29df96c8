#pragma once
// The start of the small programs that the drive scenarios run in place of
// the program, until the page that would open their subject is built.

#include "platform/ui/ApplicationLook.h"
#include "platform/ui/ButtonAccessibility.h"
#include "platform/ui/ScrollAreaAccessibility.h"
#include "platform/ui/TextFieldAccessibility.h"

#include <QApplication>

#include <csignal>
#include <cstdio>

#include <unistd.h>

namespace Quorbel::Testing {

// Before the application object: the drive ends the run with SIGTERM and
// these programs keep nothing; nothing in them needs the community service.
inline void PrepareDriveProgram()
{
    std::signal(SIGTERM, [](int) { ::_exit(0); });
    if (!qEnvironmentVariableIsSet("QUORBEL_API_BASE"))
        qputenv("QUORBEL_API_BASE", "http://127.0.0.1:9/");
}

// The program's name and look, and its controls named in the accessibility
// tree as the program names them (the scenarios find them there); true when
// the home folder is set and at least arguments arguments were given, else
// the usage is printed.
inline bool StartDriveProgram(QApplication& app, const char* name, const char* assets, int arguments,
                              const char* usage)
{
    QApplication::setApplicationName(QString::fromLatin1(name));
    Platform::ApplicationLook::Apply(app, QString::fromLocal8Bit(assets));
    Platform::ButtonAccessibility::Install();
    Platform::TextFieldAccessibility::Install();
    Platform::ScrollAreaAccessibility::Install();
    if (app.arguments().size() < arguments || qEnvironmentVariableIsEmpty("QUORBEL_HOME")) {
        std::fputs(usage, stderr);
        return false;
    }
    return true;
}

} // namespace Quorbel::Testing
