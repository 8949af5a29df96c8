#pragma once

#include "core/async/CancellationToken.h"
#include "shell/pages/BasePage.h"
#include "shell/pages/IDataModel.h"

#include <QPoint>

class QPushButton;
class QVBoxLayout;

namespace Quorbel {
class GoToTopButton;
}

namespace Quorbel::Import {

// A panel of pictures to take one from, over the page below: a header with
// the panel's name and a close button, then what the page puts under it,
// and a go-to-top button in its lower right corner. The close button, the
// back key and a tap beside the panel close it; closing cancels cts.
class ImportPanelPage : public BasePage {
    Q_OBJECT

public:
    ~ImportPanelPage() override;

    // The tile side for a panel of that width: 280 for none, else three to
    // seven columns by the width.
    static double ItemSizeFor(double width);

    void CloseButton_OnClick();
    // A tap outside mainPanel closes the page like the close button; one
    // inside it stays there.
    void LayoutRoot_Tapped(const QPoint& pagePosition);
    // On a desktop the panel takes the window's size; the tiles follow.
    void LayoutRoot_SizeChanged();
    void BtnBorder_OnGototopCLicked();

    QWidget* mainPanel;
    QPushButton* CloseButton;
    QPushButton* HeaderBtn;
    GoToTopButton* BtnBorder;

protected:
    explicit ImportPanelPage(QWidget* parent);

    // The panel's column, the header already in it.
    QVBoxLayout* PanelLayout() const { return m_layout; }
    // The loading indicator, which covers the whole panel.
    virtual QWidget* PanelIndicator() const = 0;
    // Gives the tiles their side once the panel has its size.
    virtual void SizeTiles() = 0;

    void SetGoToTopButtonState(bool visible) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

    CancellationTokenSource cts;

private:
    QVBoxLayout* m_layout;
};

} // namespace Quorbel::Import
