#pragma once

#include "core/files/WFile.h"
#include "core/pipes/Pipe.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace Quorbel {

// The photo chooser that the photo-source popup hosts: it lists the photo
// sources, lets the user browse them and writes the chosen picture into the
// pipe it was given, then asks the popup to close.
class IPhotoChooser {
public:
    // What the chooser may ask of the popup around it.
    struct Host {
        std::function<void()> AttachBehavior;
        std::function<void()> ShowClose;
        std::function<void()> ShowBack;
        std::function<void(const QString&)> SetHeader;
        std::function<void()> CloseChoosePic;
    };

    virtual ~IPhotoChooser() = default;

    // The chooser's view, which the popup lays out; the chooser owns it
    // (deleting the chooser deletes the view).
    virtual QWidget* Widget() = 0;
    virtual void Configure(bool withoutQuorbelButton, bool isMultiSelect, QWidget* downArrow, Host host,
                           bool showBanner) = 0;
    virtual void SetDesinationPipe(const IO::Pipe<IO::WFile>& pipe) = 0;
    // A collage's pictures go into this pipe, whatever its value type.
    virtual void SetCollagePipe(const IO::PipeBase& pipe) = 0;
    virtual void SetFolderLoading(bool loading) = 0;
    virtual bool IsCategoriesListVisible() const = 0;
    // Opens or closes the source list.
    virtual void Header_Click() = 0;
    // Each answers true when it had no level to step back from.
    virtual bool FacebookBackToAlbum() = 0;
    virtual bool DropboxBack() = 0;
    virtual bool OneDriveBack() = 0;
    virtual bool IsSearchSectionVisible() const = 0;
    virtual void SearchInRWK() = 0;

    using Factory = std::function<std::unique_ptr<IPhotoChooser>()>;
    // The program installs its chooser once at start; tests their own.
    static void SetFactory(Factory factory);
    // Fails with std::logic_error while none is installed.
    static std::unique_ptr<IPhotoChooser> Create();
};

} // namespace Quorbel
