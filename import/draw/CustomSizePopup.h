#pragma once

#include "controls/popups/PopupControl.h"
#include "controls/popups/CanvasSize.h"

#include <optional>

class QLineEdit;
class QPushButton;

namespace Quorbel::Controls::PhotoChooserNew {

// The custom canvas size: two boxes that keep digits only, a button that
// swaps them, and OK, which reports a size of 10 to 2048 a side through
// GetSize and closes, or refuses any other with "Not allowed size!".
class CustomSizePopup : public PopupControl {
    Q_OBJECT

public:
    CustomSizePopup(int width, int height, QWidget* parent = nullptr);

    // The size the two texts give when it may be drawn on; text that is no
    // 32-bit number counts as 0.
    static std::optional<CanvasSize> AllowedSize(const QString& width, const QString& height);

    int CustomWidth = 0;
    int CustomHeight = 0;
    QLineEdit* txtWidth;
    QLineEdit* txtHeight;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    QPushButton* SwitchSize;

signals:
    void GetSize(QObject* sender, Quorbel::CanvasSize size);

private:
    void SetSizes();
    void text_Changed(QLineEdit* box);
    void SwitchSize_Click();
    void Ok_Click();
};

} // namespace Quorbel::Controls::PhotoChooserNew
