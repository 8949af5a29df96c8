#pragma once

#include "import/network/ImportPhotoOverlayPage.h"

#include <optional>

class QLineEdit;

namespace Quorbel::Import {

// The Reworkable community photos (those their owners let others edit),
// searched by the text typed in the box on Enter.
class ImportReworkablePage final : public ImportPhotoOverlayPage {
    Q_OBJECT

public:
    static inline const char* PageType = "ImportReworkablePage";
    static void RegisterPageType();

    explicit ImportReworkablePage(QWidget* parent = nullptr);

    // None until the first search, so that Enter in an empty box still
    // lists the feed anew.
    const std::optional<QString>& QueryText() const { return m_queryText; }
    const std::shared_ptr<CommunityPhotoList>& ReworkableDataModel() const { return freeDataModel; }
    void SetReworkableDataModel(std::shared_ptr<CommunityPhotoList> value);

    // Keeps a list that already holds photos; otherwise lists the feed.
    void ImportReworkable_Loaded();
    void GetRWKImages(const QString& queryText);
    // Searches for the box's text when it differs from the last query.
    void SearchInRWK();

    QLineEdit* SearchInRWKTBox;
    // Other names for the base's elements, as the page's layout calls them.
    QWidget* const& ReworkableSection = Section;
    CloudFolderGrid* const& GridView = Grid;

protected:
    ChoosePicOrigin PickOrigin() const override { return ChoosePicOrigin::quorbel_reworkable; }
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<QString> m_queryText;
    std::shared_ptr<CommunityPhotoList> freeDataModel;
};

} // namespace Quorbel::Import
