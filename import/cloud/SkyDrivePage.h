#pragma once

#include "core/files/WFile.h"
#include "core/pipes/Pipe.h"
#include "import/network/BrowsingStack.h"
#include "shell/pages/BasePage.h"
#include "shell/pages/IDataModel.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace Quorbel {
class AutoComplateTextBox;
class LoadingControl;
class SkyDriveDataModel;
struct SkyDriveData;
}

namespace Quorbel::Import {

class CloudFolderGrid;

// The user's OneDrive in two tabs, the own files ("me/skydrive") and those
// shared with the user, one folder at a time. Opened with "File" (a file
// parameter) and "IsUpload" true, the own-files tab's Save puts the file,
// named as typed plus ".png", into the folder shown; opened with
// "DesinationPipe" (a pipe of WFile), a tapped photo goes into the pipe as a
// private copy and the page closes.
class SkyDrivePage final : public BasePage {
    Q_OBJECT

public:
    enum class ImportPageTab { MyPhotos, Shared, None };
    using Stack = BrowsingStack<SkyDriveDataModel>;

    static inline const char* PageType = "SkyDrivePage";
    static void RegisterPageType();

    explicit SkyDrivePage(QWidget* parent = nullptr);
    ~SkyDrivePage() override;

    bool IsUpload = false;
    IO::WFile File;
    std::optional<IO::Pipe<IO::WFile>> DesinationPipe;

    // The folder shown on the selected tab, which Save uploads into; empty
    // at a tab's root.
    const QString& Path() const { return m_path; }
    ImportPageTab SelectedTab() const { return selectedTab; }
    double ItemSize() const { return m_itemSize; }
    SkyDriveDataModel* DataModel() const;
    SkyDriveDataModel* SharedDataModel() const;
    const Stack& Models() const { return m_models; }
    const Stack& SharedModels() const { return m_sharedModels; }

    // Signs in when no token is stored, then shows the own files.
    QCoro::Task<void> Load();
    void HeaderBtn_Checked(QObject* sender);
    void SetSection();
    QCoro::Task<void> ListViewBase_OnItemClick(int row);
    QCoro::Task<void> SharedListViewBase_OnItemClick(int row);
    QCoro::Task<void> SaveBtn_Click();
    void LayoutRoot_SizeChanged(double width);

    QWidget* LayoutRoot;
    Quorbel::LoadingControl* LoadingControl;
    QWidget* SkyDriveAppBarGrid;
    AutoComplateTextBox* ImageNameTextBox;
    QPushButton* SaveBtn;
    QWidget* MyPicsSection;
    QWidget* SharedSection;
    CloudFolderGrid* MyPicGridView;
    CloudFolderGrid* GridView;
    QRadioButton* MyPhotosBtn;
    QRadioButton* SharedBtn;
    // Runs the back step, as the back key does.
    QPushButton* BackButton;

    void GoBack(BackKeyPressedEventArgs& e) override;

protected:
    void LoadState(LoadStateEventArgs& e) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitializeComponent();
    void GetMyPhotos();
    void GetSharedPics();
    void ShowLevel(Stack& stack, CloudFolderGrid* grid);
    QCoro::Task<void> OnItemClick(Stack& stack, CloudFolderGrid* grid, int row);
    // The listing of a tapped album or folder; none for a photo, which is
    // handed over here when the page has a pipe.
    QCoro::Task<std::shared_ptr<SkyDriveDataModel>> ItemSelected(SkyDriveData item);
    QCoro::Task<void> ShowThumb(CloudFolderGrid* grid, int row);

    QString accessToken;
    QString m_path;
    ImportPageTab selectedTab = ImportPageTab::None;
    Stack m_models;
    Stack m_sharedModels;
    double m_itemSize = 0;
    int m_tokenExpired = 0;
};

} // namespace Quorbel::Import
