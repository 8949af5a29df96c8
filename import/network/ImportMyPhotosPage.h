#pragma once

#include "import/network/ImportPhotoOverlayPage.h"

namespace Quorbel::Import {

// The signed-in user's own community photos, listed anew each time the page
// is loaded.
class ImportMyPhotosPage final : public ImportPhotoOverlayPage {
    Q_OBJECT

public:
    static inline const char* PageType = "ImportMyPhotosPage";
    static void RegisterPageType();

    explicit ImportMyPhotosPage(QWidget* parent = nullptr);

    const QString& Username() const { return m_username; }
    const std::shared_ptr<CommunityPhotoList>& DataModel() const { return dataModel; }
    void SetDataModel(std::shared_ptr<CommunityPhotoList> value);

    void ImportMyPhotos_Loaded();

    // Other names for the base's elements, as the page's layout calls them.
    QWidget* const& MyPicsSection = Section;
    CloudFolderGrid* const& GridView1 = Grid;

protected:
    ChoosePicOrigin PickOrigin() const override { return ChoosePicOrigin::quorbel_photos; }
    void showEvent(QShowEvent* event) override;

private:
    QString m_username;
    std::shared_ptr<CommunityPhotoList> dataModel;
};

} // namespace Quorbel::Import
