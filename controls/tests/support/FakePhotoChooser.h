#pragma once

#include "controls/popups/IPhotoChooser.h"

#include <QWidget>

#include <optional>

namespace Quorbel::Testing {

// A photo chooser that the test drives: Choose writes a picture into the
// pipe the popup gave it and asks the popup to close, as the real one does.
class FakePhotoChooser final : public QWidget, public IPhotoChooser {
public:
    QWidget* Widget() override { return this; }
    void Configure(bool withoutQuorbelButton, bool isMultiSelect, QWidget*, Host host, bool showBanner) override
    {
        WithoutQuorbelButton = withoutQuorbelButton;
        IsMultiSelect = isMultiSelect;
        ShowBanner = showBanner;
        PopupHost = std::move(host);
    }
    void SetDesinationPipe(const IO::Pipe<IO::WFile>& pipe) override { Destination.emplace(pipe.Name()); }
    void SetCollagePipe(const IO::PipeBase& pipe) override { Collage.emplace(pipe.Name()); }
    void SetFolderLoading(bool loading) override { FolderLoading = loading; }
    bool IsCategoriesListVisible() const override { return CategoriesListVisible; }
    void Header_Click() override { ++HeaderClicks; }
    bool FacebookBackToAlbum() override { return Step(FacebookLevels); }
    bool DropboxBack() override { return Step(DropboxLevels); }
    bool OneDriveBack() override { return Step(OneDriveLevels); }
    bool IsSearchSectionVisible() const override { return SearchVisible; }
    void SearchInRWK() override { ++Searches; }

    void Choose(const IO::WFile& file)
    {
        Destination->Write(file);
        PopupHost.CloseChoosePic();
    }

    bool WithoutQuorbelButton = false;
    bool IsMultiSelect = false;
    bool ShowBanner = false;
    Host PopupHost;
    std::optional<IO::Pipe<IO::WFile>> Destination;
    std::optional<IO::Pipe<>> Collage;
    bool FolderLoading = true;
    bool CategoriesListVisible = false;
    int HeaderClicks = 0;
    int FacebookLevels = 0;
    int DropboxLevels = 0;
    int OneDriveLevels = 0;
    bool SearchVisible = false;
    int Searches = 0;

    // The last chooser a popup made, while it lives.
    static inline FakePhotoChooser* Last = nullptr;
    ~FakePhotoChooser() override
    {
        if (Last == this)
            Last = nullptr;
    }

    // Installs the fake as the program's chooser until the guard goes.
    struct Installed {
        Installed()
        {
            IPhotoChooser::SetFactory([] {
                auto chooser = std::make_unique<FakePhotoChooser>();
                Last = chooser.get();
                return chooser;
            });
        }
        ~Installed() { IPhotoChooser::SetFactory({}); }
    };

private:
    static bool Step(int& levels)
    {
        if (levels == 0)
            return true;
        --levels;
        return false;
    }
};

} // namespace Quorbel::Testing
