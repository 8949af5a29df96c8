#pragma once

#include "api/lists/NetworkDataModel.h"
#include "shell/pages/BasePage.h"
#include "shell/pages/IDataModel.h"

#include <QSizeF>

#include <memory>

namespace Quorbel {

class GoToTopButton;
class NetworkErrorControl;
class Photo;
class PhotoTileList;

// What the two photo grid pages share: the grid of 16:9 tiles (the whole
// width below 640, else two columns with `gutter` between), the go-to-top
// button over it, the error bar with its retry, and a click that browses
// the page's own list from the clicked photo.
class PhotoGridPage : public BasePage {
    Q_OBJECT

public:
    using PhotoList = Network::DataModel::NetworkDataModel<Photo>;

    explicit PhotoGridPage(double gutter);
    ~PhotoGridPage() override;

    double ItemWidth() const;
    double ItemHeight() const;

    PhotoTileList* const gridView;
    GoToTopButton* const BtnBorder;
    NetworkErrorControl* const NetworkError;

protected:
    // The list the grid shows and the page's states follow; owned by the
    // page or by its opener, it must outlive its showing.
    void ShowList(PhotoList* list);
    void SetGoToTopButtonState(bool visible) override;

private:
    QSizeF Tile() const;
    void FitTiles();

    const double gutter;
    PhotoList* shown = nullptr;
};

} // namespace Quorbel
