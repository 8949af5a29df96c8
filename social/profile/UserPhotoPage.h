#pragma once

#include "api/lists/NetworkDataModel.h"
#include "api/requests/RequestController.h"
#include "shell/pages/BasePage.h"
#include "shell/pages/IDataModel.h"

#include <QPair>
#include <QPointer>

#include <memory>

class QListView;
class QModelIndex;
class QRadioButton;

namespace Quorbel {

class Photo;

// Picks one community photo for the page that opened this one: the signed-in
// user's own photos, or on demand the photos others marked Reworkable. The
// picked photo's address goes into the pipe named by "PhotoPipe" (a pipe of
// QUrl); then the popup frame the page is shown in closes, or, outside one,
// the page goes back.
class UserPhotoPage final : public BasePage {
    Q_OBJECT

public:
    using PhotoList = Network::DataModel::NetworkDataModel<Photo>;

    static inline const char* PageType = "UserPhotoPage";
    static constexpr int OwnPageSize = 30;
    static constexpr int ReworkablePageSize = 40;
    static void RegisterPageType();

    // The edge of a tile in a grid of that width: as many columns of about
    // photoAvgSize as fit, or one across the grid.
    static double ItemSizeFor(double width);

    explicit UserPhotoPage(QWidget* parent = nullptr);
    ~UserPhotoPage() override;

    PhotoList* DataModel() const { return dataModel; }
    PhotoList* RWKDataModel() const { return rwkDataModel; }
    double ItemWidth() const { return itemWidth; }

    QRadioButton* PhotosBtn;
    QRadioButton* RWKBtn;
    QWidget* PhotosSection;
    QWidget* RWKSection;
    QListView* GridView;
    QListView* RwkGridView;

protected:
    void LoadState(LoadStateEventArgs& e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void HeaderBtn_Checked(QRadioButton* button);
    void GetMyPhotos();
    void GetRwkPhotos();
    // A new first page of the list behind grid, over the paged request of
    // url with that parameter; the list it replaces goes.
    void Replace(PhotoList*& list, QPointer<IDataModel>& adapter, QListView* grid, RequestController::GetUrlDelegate url,
                 const QPair<QString, QString>& parameter, int pageSize);
    void Show(PhotoList* list, QListView* grid, QPointer<IDataModel>& adapter);
    void ListViewBase_OnItemClick(const QModelIndex& index);
    void Grid_SizeChanged();

    QString photoPipe;
    PhotoList* dataModel = nullptr;
    PhotoList* rwkDataModel = nullptr;
    QPointer<IDataModel> dataAdapter;
    QPointer<IDataModel> rwkAdapter;
    double itemWidth = 0;
};

} // namespace Quorbel
