/*
 * Declares the concrete Dropbox page, which owns the look while its base keeps the token, the path
 * and the stack of folders. The base reaches the widgets only through the overrides here.
 */
#pragma once

#include "import/cloud/DropBoxImportPageBase.h"

class QPushButton;

namespace Quorbel::Import {

class CloudFolderGrid;

// The Dropbox page's face: a back button and the folder's name over the
// grid of the folder shown, the upload bar below it.
class DropBoxImportPage final : public DropBoxImportPageBase {
    Q_OBJECT

public:
    static inline const char* PageType = "DropBoxImportPage";
    static void RegisterPageType();

    explicit DropBoxImportPage(QWidget* parent = nullptr);

    double ItemSize() const { return m_itemSize; }
    void MainGrid_SizeChanged(double width);

    // The base uses the field, the bar and the cover without a null check, so these must exist
    // before it loads; only the back button may be null.
    AutoComplateTextBox* ImageNameText() const override { return ImageNameTextBox; }
    QWidget* DropBoxAppBar() const override { return DropBoxAppBarGrid; }
    Quorbel::LoadingControl* LoadControl() const override { return LoadingControl; }
    QAbstractButton* BackButton() const override;

    QWidget* MainGrid;
    CloudFolderGrid* DropBoxGridView;
    QWidget* DropBoxAppBarGrid;
    // The member bears the name of its class, so the type has to be written with its namespace.
    Quorbel::LoadingControl* LoadingControl;
    AutoComplateTextBox* ImageNameTextBox;
    QPushButton* SaveBtn;
    QPushButton* PageBackButton;

protected:
    void ShowListing(const std::shared_ptr<DropBoxDataModel>& listing) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitializeComponent();
    QCoro::Task<void> ShowThumb(int row);

    // Stays 0 until the first resize.
    double m_itemSize = 0;
};

} // namespace Quorbel::Import
