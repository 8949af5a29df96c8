#pragma once

#include "platform/ui/CompositeTransform.h"

#include <QWidget>

namespace Quorbel::Platform {
class Storyboard;
}

namespace Quorbel::Controls {

// An option panel that lies along the bottom of its parent grid and slides
// along Y: shown at TranslateY 0, hidden at 1000, each move 200 ms from
// wherever the panel is.
class SlidingOptionsPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double TranslateY READ TranslateY WRITE SetTranslateY)

public:
    static constexpr double HiddenY = 1000;

    explicit SlidingOptionsPanel(QWidget* parent = nullptr);

    double TranslateY() const { return SettingsTr.TranslateY; }
    void SetTranslateY(double y);

    // True only at a translation of exactly 0 (not while a move runs).
    bool isSettingsPanelVisible();
    void Show();
    void Hide();
    // Moves the panel, with its state, to the bottom of another grid.
    void ChangeParentGrid(QWidget* parentGrid);

protected:
    // Appends the panel to the grid, builds the two moves and starts hidden.
    void AttachTo(QWidget* parentGrid);
    bool eventFilter(QObject* watched, QEvent* event) override;

    Platform::CompositeTransform SettingsTr;
    Platform::Storyboard* _Show = nullptr;
    Platform::Storyboard* _Hide = nullptr;
    double trY = 0;

private:
    void Place();
};

} // namespace Quorbel::Controls
