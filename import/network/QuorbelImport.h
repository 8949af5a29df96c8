#pragma once

#include "import/network/QuorbelImportBase.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace Quorbel::Import {

class CloudFolderGrid;

// The desktop page over both community lists: "My photos" (the signed-in
// user's, named by the "@user" line) and "Reworkable" with its search box,
// one radio section at a time, each keeping its list while the other shows.
class QuorbelImport final : public QuorbelImportBase {
    Q_OBJECT

public:
    enum class ImportPageTab { MyPhotos = 0, Reworkable = 1, None = 2 };

    static inline const char* PageType = "QuorbelImport";
    static void RegisterPageType();

    explicit QuorbelImport(QWidget* parent = nullptr);
    ~QuorbelImport() override;

    ImportPageTab SelectedTab() const { return selectedTab; }
    double PivotHeaderWidth() const { return m_pivotHeaderWidth; }
    double ItemSize() const { return m_itemSize; }
    void SetItemSize(double value);

    void HeaderBtn_Checked(QObject* sender);
    void SetSection();
    void LayoutRoot_SizeChanged(double width);

    QWidget* LayoutRoot;
    QLabel* UsernameTBlock;
    Quorbel::LoadingControl* LoadControl;
    QWidget* HeadersGrid;
    QWidget* PivotQuorbelImport;
    QWidget* MyPicsSection;
    QWidget* ReworkableSection;
    // Reworkable photos, then the own ones.
    CloudFolderGrid* GridView;
    CloudFolderGrid* GridView1;
    QRadioButton* MyPhotosBtn;
    QRadioButton* ReworkableBtn;
    QLineEdit* SearchInRWKTBox;

    static constexpr int minPhotoSize = 140;

protected:
    Quorbel::LoadingControl* GetLoadingControl() const override;
    QLineEdit* GetSearchInRWKTextBox() const override;
    void ShowModel(const std::shared_ptr<CommunityPhotoList>& model) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitializeComponent();

    ImportPageTab selectedTab = ImportPageTab::None;
    double m_pivotHeaderWidth = 0;
    double m_itemSize = 0;
};

} // namespace Quorbel::Import
