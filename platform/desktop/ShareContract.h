#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace Quorbel::Platform {

// What a program hands on when the user shares: its name, a title and the
// files (absolute paths).
struct DataPackage {
    QString ApplicationName;
    QString Title;
    QStringList Files;
};

// The share contract of the desktop. A page that has something to share
// listens to DataRequested and fills the package; ShowShareUI asks for the
// package and hands it on: the first picture goes to the clipboard (as an
// image and as a file link, so that both image editors and file managers can
// paste it) and the files are then handed to a program: the one the user
// picks from the desktop portal's chooser, or, without a portal, the
// desktop's program for pictures. Both steps can be replaced (tests). UI
// thread only.
class ShareContract final : public QObject {
    Q_OBJECT

public:
    static ShareContract& ForCurrentView();

    // Raises DataRequested, then hands a package with files on. Answers
    // whether there was anything to hand on.
    bool ShowShareUI();

    // Puts the package on the clipboard.
    static void CopyToClipboard(const DataPackage& package);
    // Offers the files to the programs that open them (the portal's
    // chooser), else opens them in the desktop's program for them.
    static void OpenWithDesktop(const DataPackage& package);

    // The hand-off after the package is filled; CopyToClipboard then
    // OpenWithDesktop unless replaced. An empty function restores it.
    void SetHandOff(std::function<void(const DataPackage&)> handOff);

signals:
    void DataRequested(Quorbel::Platform::DataPackage& package);

private:
    ShareContract() = default;

    std::function<void(const DataPackage&)> m_handOff;
};

} // namespace Quorbel::Platform
