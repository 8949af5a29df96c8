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

class QAbstractButton;

namespace Quorbel {
class AutoComplateTextBox;
class DropBoxDataModel;
class LoadingControl;
struct Content;
}

namespace Quorbel::Import {

// The user's Dropbox one folder at a time from its root. Opened with "File"
// (a file parameter) and "IsUpload" true, Save puts the file, named as typed
// plus ".png", into the folder shown and a tap on a picture does nothing;
// otherwise a tapped picture goes into "DesinationPipe" (a pipe of WFile) as
// a private copy and the page closes. The page that shows it supplies the
// elements.
class DropBoxImportPageBase : public BasePage {
    Q_OBJECT

public:
    using Stack = BrowsingStack<DropBoxDataModel>;

    explicit DropBoxImportPageBase(QWidget* parent = nullptr);
    ~DropBoxImportPageBase() override;

    bool IsUpload = false;
    IO::WFile File;
    std::optional<IO::Pipe<IO::WFile>> DesinationPipe;

    // The folder shown, which Save uploads into; empty for the root.
    const QString& Path() const { return m_path; }
    DropBoxDataModel* DataModel() const;
    const Stack& Models() const { return m_models; }

    // Signs in when no token is stored, then lists the root.
    QCoro::Task<void> Load();
    void InitModel(const QString& path);
    QCoro::Task<void> ListViewBase_OnItemClick(int row);
    QCoro::Task<void> SaveBtn_Click();
    void GoBack(BackKeyPressedEventArgs& e) override;
    void OnBackKeyPressed();

    virtual AutoComplateTextBox* ImageNameText() const = 0;
    virtual QWidget* DropBoxAppBar() const = 0;
    virtual LoadingControl* LoadControl() const = 0;
    virtual QAbstractButton* BackButton() const = 0;

protected:
    // Called by the showing page once its elements exist.
    void DropBoxImportPageInit();
    void LoadState(LoadStateEventArgs& e) override;
    void Unload(const Platform::NavigationEventArgs& e) override;
    // The folder shown changed (none while the next one is asked for).
    virtual void ShowListing(const std::shared_ptr<DropBoxDataModel>& listing) = 0;
    const QString& AccessToken() const { return accessToken; }

private:
    void SetDataModel(std::shared_ptr<DropBoxDataModel> listing);
    QCoro::Task<void> PickFile(Content entry);
    // The service refused the token the listing carried: signs in again and
    // asks for that folder anew.
    QCoro::Task<void> SignInAgain(std::weak_ptr<DropBoxDataModel> refused);

    QString accessToken;
    QString m_path;
    Stack m_models;
};

} // namespace Quorbel::Import
