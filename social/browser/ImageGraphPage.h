#pragma once

#include "api/lists/NetworkDataModel.h"
#include "shell/pages/BasePage.h"
#include "shell/pages/IDataModel.h"

#include <memory>

class QLabel;

namespace Quorbel {

class Photo;
class PhotoGridView;

// The family of one photo: the photos it was made from (its origins) and the
// remixes others made from it, as two photo grids. The browser's related
// photos button opens it in a popup frame with Parameters(photo): the photo
// waits in a pipe and "PhotoInfo" names it, since a frame's saved state
// keeps plain values only. A click on a photo opens a browser over the list
// of the grid it is in.
class ImageGraphPage : public BasePage {
    Q_OBJECT

public:
    static inline const QString PageType = QStringLiteral("ImageGraphPage");
    using PhotoList = Network::DataModel::NetworkDataModel<Photo>;
    static constexpr int PageSize = 30;

    ImageGraphPage();
    ~ImageGraphPage() override;
    static void RegisterPageType();
    // The navigation parameters that hand this photo to the page opened next.
    static QVariantMap Parameters(std::shared_ptr<Photo> photo);

    const std::shared_ptr<Photo>& PhotoInfo() const { return photoInfo; }
    // The origins; none when the photo says it has no sources.
    PhotoList* OriginalSourceModel() const { return originalSourceModel.get(); }
    // The remixes of the photo, also the page's model.
    PhotoList* RelatedPhotoModel() const { return relatedPhotoModel.get(); }

    // Shows the origins.
    PhotoGridView* const RemixGridView;
    // Shows the related remixes.
    PhotoGridView* const SimilarGridView;
    QLabel* const RelatedRemixisBlock;

protected:
    void LoadState(LoadStateEventArgs& e) override;
    void SaveState(SaveStateEventArgs& e) override;

private:
    static std::unique_ptr<PhotoList> PagedList(QString (*address)(IUrlRequest&), const QString& id);

    std::shared_ptr<Photo> photoInfo;
    std::unique_ptr<PhotoList> originalSourceModel;
    std::unique_ptr<PhotoList> relatedPhotoModel;
    // The page chrome's view of the remixes; it goes with their states.
    IDataModel* pageModel = nullptr;
};

} // namespace Quorbel
