#pragma once

#include "core/files/WFile.h"
#include "core/pipes/Pipe.h"
#include "import/network/CommunityPhotoTiles.h"
#include "shell/pages/BasePage.h"
#include "shell/pages/IDataModel.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class QLineEdit;

namespace Quorbel {
class LoadingControl;
class Merovant;
class Photo;
} // namespace Quorbel

namespace Quorbel::Import {

// The lists and the pick of the page that offers the signed-in user's own
// community photos and the Reworkable ones (photos their owners let others
// edit): its face (sections, grids, search box) comes from the page above.
// Opened with "DesinationPipe" (the name of a pipe of WFile), a picked photo
// goes there as a private copy of its picture and the page goes back.
class QuorbelImportBase : public BasePage {
    Q_OBJECT

public:
    // When it holds a photo at the time of a pick, the pick hands the Photo
    // itself back through it and downloads nothing.
    static inline const IO::Pipe<std::shared_ptr<Photo>> QuorbelImportPipe{QStringLiteral("QuorbelImportPipe")};
    static inline const IO::Pipe<QString> ReworkableOriginSourcePipe{QStringLiteral("ReworkableOriginSources")};

    // The community client whose user the pages name; without one the
    // process's client.
    static void SetClient(std::shared_ptr<Merovant> client);
    // "@" and the signed-in user's name; "@" alone when nobody is signed in.
    static QString SignedInUsername();

    explicit QuorbelImportBase(QWidget* parent = nullptr);
    ~QuorbelImportBase() override;

    const QString& Username() const { return m_username; }
    std::optional<IO::Pipe<IO::WFile>> DesinationPipe;

    bool RWKVisibility() const { return m_rwkVisibility; }
    void SetRWKVisibility(bool visible);
    const QString& QueryText() const { return m_queryText; }
    void SetQueryText(const QString& value);

    const std::shared_ptr<CommunityPhotoList>& DataModel() const { return dataModel; }
    void SetDataModel(std::shared_ptr<CommunityPhotoList> value);
    const std::shared_ptr<CommunityPhotoList>& ReworkableDataModel() const { return freeDataModel; }
    void SetReworkableDataModel(std::shared_ptr<CommunityPhotoList> value);

    void Init();
    void GetMyImages();
    void GetRWKImages(const QString& queryText);
    // Searches the Reworkable photos for the box's text when it differs from
    // the last query; an unchanged text asks for nothing.
    void SearchInRWK();
    QCoro::Task<void> ListViewBase_OnItemClick(std::shared_ptr<Photo> photo);

protected:
    virtual Quorbel::LoadingControl* GetLoadingControl() const = 0;
    virtual QLineEdit* GetSearchInRWKTextBox() const = 0;
    // The list a new model of the selected section is shown in.
    virtual void ShowModel(const std::shared_ptr<CommunityPhotoList>& model) = 0;
    void LoadState(LoadStateEventArgs& e) override;

private:
    QString m_username;
    bool m_rwkVisibility = false;
    QString m_queryText;
    std::shared_ptr<CommunityPhotoList> dataModel;
    std::shared_ptr<CommunityPhotoList> freeDataModel;
};

} // namespace Quorbel::Import
