#include "CommandLineHelp.h"

#include "foundation/info/AppInfo.h"
#include "foundation/settings/LocalCultureSetting.h"
#include "texts/AppResources.h"
#include "texts/CulturePicker.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Quorbel {
namespace {

enum class Asked { Nothing, Help, Version };

Asked WhatIsAsked(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return Asked::Help;
        if (std::strcmp(argv[i], "--version") == 0)
            return Asked::Version;
    }
    return Asked::Nothing;
}

void Print(const QString& line) { std::fputs((line + u'\n').toUtf8().constData(), stdout); }

} // namespace

std::optional<int> CommandLineHelp::Answer(int argc, char** argv)
{
    const Asked asked = WhatIsAsked(argc, argv);
    if (asked == Asked::Nothing)
        return std::nullopt;
    // The texts in the language the program would show, read from the same
    // settings; no window system is needed for that.
    const QCoreApplication core(argc, argv);
    CulturePicker::ApplyCulture(LocalCultureSetting());
    const QString version = QStringLiteral("Quorbel ") + AppInfo::PackageVersionText();
    if (asked == Asked::Version) {
        Print(version);
        return EXIT_SUCCESS;
    }
    Print(AppResources::cli_usage());
    Print(QString());
    for (const QString& line : {AppResources::cli_help_picture(), AppResources::cli_help_share(),
                                AppResources::cli_help_link(), AppResources::cli_help_help(),
                                AppResources::cli_help_version()})
        Print(QStringLiteral("  ") + line);
    Print(QString());
    Print(AppResources::cli_help_single_copy());
    Print(version);
    return EXIT_SUCCESS;
}

} // namespace Quorbel
