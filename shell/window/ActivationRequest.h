#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace Quorbel {

enum class ActivationKind {
    Launch,
    File,
    Protocol,
    // A picture another program shares ("--share PICTURE"): the share page.
    Share,
};

// How the program was asked to start: with nothing, a picture to open, or a
// "quorbel://" link. A second start hands its request to the running program
// in the wire form below.
struct ActivationRequest {
    ActivationKind Kind = ActivationKind::Launch;
    // The absolute path of the picture (opened or shared) or the link; empty
    // for a launch.
    QString Argument;

    bool operator==(const ActivationRequest&) const = default;

    // The request of a command line (the program's own name excluded). A
    // relative picture path is resolved against workingFolder, so the running
    // program opens the file the user meant. "--share PICTURE" is a share;
    // other options ("-x") are skipped.
    static ActivationRequest FromArguments(const QStringList& arguments, const QString& workingFolder);

    QByteArray ToWire() const;
    // Nothing for a message that is not a request of ours.
    static std::optional<ActivationRequest> FromWire(const QByteArray& message);
};

} // namespace Quorbel
