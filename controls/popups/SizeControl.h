#pragma once

#include "controls/popups/CanvasSize.h"
#include "controls/popups/PopupControl.h"

#include <QList>
#include <QStringList>

#include <functional>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace Quorbel {

// The size of a new canvas: six preset sizes in a menu, free entry of width
// and height, and portrait or landscape, which swaps the two. OK answers the
// size through GetSize and closes; the close button closes without one.
// Presets and OK keep to the program's image limits: presets over the pixel
// budget are hidden, a size outside the limits turns OK off.
class SizeControl final : public PopupControl {
    Q_OBJECT

public:
    SizeControl(int with, int height);

    // "Not allowed!" for a box that held more than digits; replaceable where
    // no window shows it.
    static inline std::function<void(const QString&)> ShowNotAllowed;

    int With() const { return with; }
    int Height() const { return height; }
    // Whether the presets over a mega-pixel are offered, for the program's
    // pixel budget or a given one.
    static bool BigSizeVisibility();
    static bool BigSizeVisibility(quint32 pixelBudget);
    // Hides the presets of more pixels than the budget; the control applies
    // the program's budget when it is made.
    void HideLargePresets(quint32 pixelBudget);

    const QStringList sizeTemplates;
    // One item per preset, tagged with its pixel count.
    QList<QAction*> TemplateMenuItem;

    QPushButton* CloseButt;
    QPushButton* OkButtin;
    QToolButton* TempButton;
    QRadioButton* Port;
    QRadioButton* land;
    QLineEdit* HeightText;
    QLineEdit* WidthText;
    QMenu* TemplateMenu;

signals:
    void GetSize(QObject* sender, Quorbel::CanvasSize size);

private:
    void SetParams();
    void RbtnIsChacked();
    void GetSizeFromIndex(int index);
    void MenuFlyoutItem_Click(const QString& text);
    void TextChanged(QLineEdit* box, int& value);
    void port_Checked();
    void land_Checked();
    void OkButton_Click();

    int with = 0;
    int height = 0;
};

} // namespace Quorbel
