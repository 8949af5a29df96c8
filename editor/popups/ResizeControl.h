#pragma once

#include "controls/popups/PopupControl.h"

class QLineEdit;
class QPushButton;

namespace Quorbel::Editor {

struct ResizeEventHandler {
    int Width = 0;
    int Height = 0;
};

// The popup in which the user types a new width or height for the picture;
// the other side follows the picture's aspect ratio.
class ResizeControl : public PopupControl {
    Q_OBJECT

public:
    ResizeControl();

    int ImageWidth = 0;
    int ImageHeight = 0;
    double AspectRatio = 1;

    void Show(int width, int height);
    void UserControl_Loaded();
    void WidthText_TextChanged();
    void HeightText_TextChanged();
    void OkButton_Click();
    void close_butt_Click();
    // Keeps only the digits of the box's text; answers whether it changed.
    static bool GetNumber(QLineEdit* box);

    QLineEdit* WidthText = nullptr;
    QLineEdit* HeightText = nullptr;
    QPushButton* ResizeBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    // Shows "Not allowed!"; replaceable where no window shows it.
    static inline std::function<void(QString)> ShowNotAllowed;

signals:
    void OnResize(Quorbel::Editor::ResizeEventHandler size);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitializeComponent();
    void TextChanged(QLineEdit* box, bool isWidth);
    void UpdateResizeButton();

    // The width box has the focus (its edits recompute the height).
    bool b = false;
    bool m_loading = false;
};

} // namespace Quorbel::Editor
Q_DECLARE_METATYPE(Quorbel::Editor::ResizeEventHandler)
