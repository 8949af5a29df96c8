#pragma once

#include "core/files/WFile.h"
#include "core/pipes/Pipe.h"
#include "import/chooser/ChoosePicControlNew.h"
#include "import/chooser/ObservableItems.h"
#include "import/folders/QuorbelFolderItem.h"
#include "import/folders/ImportPanelPage.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class QLabel;
class QListWidget;

namespace Quorbel::Import {

// The pictures of one device folder as a grid of tiles; the tile the user
// taps goes back to the opener as a private temporary copy of its bytes.
// Navigation parameters: "FolderPath" (the folder's full path) and
// "DesinationPipe" (the name of the pipe of WFile that receives the copy).
class ImportFromFolder final : public ImportPanelPage {
    Q_OBJECT

public:
    using Items = Controls::ObservableItems<QuorbelFolderItem>;
    static inline const char* PageType = "ImportFromFolder";
    static void RegisterPageType();

    explicit ImportFromFolder(QWidget* parent = nullptr);
    ~ImportFromFolder() override;

    QString FolderPath;
    std::optional<IO::Pipe<IO::WFile>> DesinationPipe;
    bool IsMultiSelect = false;

    // The same conversion as the chooser's tiles.
    static const auto& WFileToImg() { return Controls::ChoosePicControlNew::WFileToImg(); }

    const QString& FolderName() const { return folderName; }
    void SetFolderName(const QString& value);
    const std::shared_ptr<Items>& ImageFiles() const { return imageFiles; }
    void SetImageFiles(std::shared_ptr<Items> value);
    // The tile side from the width of mainPanel.
    double ItemSize() const;

    QCoro::Task<void> ImportMyPhotos_Loaded();
    QCoro::Task<void> GridView1_ItemClick(int index);
    // A private copy of the file's bytes, unchanged; none for an empty path.
    // Fails for a file that cannot be read or is empty.
    static QCoro::Task<std::optional<IO::WFile>> PickSingleImageAsync(QString storageFile);

    QLabel* LoadControl;
    QWidget* MyPicsSection;
    QListWidget* GridView1;

protected:
    void LoadState(LoadStateEventArgs& e) override;
    void showEvent(QShowEvent* event) override;
    QWidget* PanelIndicator() const override;
    void SizeTiles() override;

private:
    void InitializeComponent();
    void StartListing();

    QString folderName;
    std::shared_ptr<Items> imageFiles;
    bool m_loaded = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Quorbel::Import
