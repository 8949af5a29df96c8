#pragma once
// The chooser menu's categories panel: a frame that folds towards its lower
// left corner. Scale 1 shows it at its full size, 0 folds it away; the
// content keeps its size and is cut, so the buttons do not squash while the
// panel moves.
#include <QFrame>
#include <QPoint>
#include <QSize>

namespace Quorbel::Editor::Mask::ChooserMenuUserControl {

class ChooserFoldPanel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(double Scale READ Scale WRITE SetScale)

public:
    explicit ChooserFoldPanel(QWidget* parent = nullptr);

    double Scale() const { return m_scale; }
    void SetScale(double scale);

    // The size at scale 1 and where, in the parent, the lower left corner
    // stays.
    void SetFullSize(QSize size);
    QSize FullSize() const { return m_fullSize; }
    void SetAnchor(QPoint bottomLeft);

    // The child laid at the full size inside the panel.
    void SetContent(QWidget* content);

private:
    void Place();

    double m_scale = 0;
    QSize m_fullSize;
    QPoint m_anchor;
    QWidget* m_content = nullptr;
};

}  // namespace Quorbel::Editor::Mask::ChooserMenuUserControl
