#pragma once

#include <QFrame>

class QPushButton;

namespace Quorbel {

// The plus button's panel on the home page: its main page offers edit,
// collage and draw, its collage page a collage frame, a collage grid and the
// way back. The home page connects the buttons. Whether it is open and which
// page it shows survive the home page's going and coming back (a frame makes
// its pages anew) and the panel's closing.
class HomeChooserPanel final : public QFrame {
    Q_OBJECT

public:
    explicit HomeChooserPanel(QWidget* parent = nullptr);

    bool IsOpen() const { return !isHidden(); }
    void SetOpen(bool open);
    bool IsCollagePanelShown() const;
    void ShowMainPanel();
    void ShowCollagePanel();

    QWidget* MainPanel;
    QWidget* CollagePanel;
    QPushButton* btnCollageFrame;
    QPushButton* btnCollageGrid;
    QPushButton* btnBack;
    QPushButton* btnEdit;
    QPushButton* btnCollage;
    QPushButton* btnDraw;
};

} // namespace Quorbel
