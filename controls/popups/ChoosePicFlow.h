#pragma once

#include "controls/popups/PopupControl.h"
#include "core/files/WFile.h"
#include "core/pipes/Pipe.h"

#include <any>

class QPushButton;

namespace Quorbel {

// The start strip at the bottom of the window: edit a photo, make a collage
// (grid or frame) or draw. It opens the chooser of the flow with the pipe the
// result travels through, and closes at once.
class ChoosePicFlow final : public PopupControl {
    Q_OBJECT

public:
    enum class ChooserType { None = 0, Edit = 1, Collage = 2, Draw = 3 };

    // The drawing page's result.
    static const IO::Pipe<IO::WFile>& OpenDrawPipe();
    static inline const QString CollageCategoryPipeName = QStringLiteral("CollageCategoryPipe");
    // The page types the flows open in a popup frame.
    static inline const QString DrawPageType = QStringLiteral("DrawOnImagePage");
    static inline const QString FrameChooserPageType = QStringLiteral("EditionDetailsChooser");

    static ChoosePicFlow* ShowFlow(const IO::Pipe<IO::WFile>& destination, ChooserType chooserType);

    ChoosePicFlow(const IO::Pipe<IO::WFile>& destination, ChooserType chooserType);

    // The pipe each flow hands to its chooser.
    QString PipeNameFor(ChooserType flow) const;

    void btnEdit_Click();
    void btnCollage_Click();
    void btnBack_Click();
    void btnDraw_Click();
    void btnCollageGrid_Click();
    void btnCollageFrame_Click();

    const IO::Pipe<IO::WFile> DesinationPipeSingle;
    const IO::Pipe<std::any> collageCategoryPipe;
    const ChooserType chooserType;

    QWidget* mainPanel;
    QWidget* collagePanel;
    QPushButton* btnCollageFrame;
    QPushButton* btnCollageGrid;
    QPushButton* btnBack;
    QPushButton* btnDraw;
    QPushButton* btnCollage;
    QPushButton* btnEdit;

protected:
    void showEvent(QShowEvent* event) override;
    void PopupControl_VisibleBoundsChanged() override;

private:
    void ChoosePicFlow_Loaded();
    void OpenCollageChooser();
    void OpenDrawChooser();
    void OpenInPopupFrame(const QString& pageType, const QVariantMap& parameter);
    void CloseAtOnce();

    bool m_loaded = false;
};

} // namespace Quorbel
