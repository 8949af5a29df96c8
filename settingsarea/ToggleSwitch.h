#pragma once

#include <QCheckBox>

namespace Quorbel {

// An on/off switch drawn as a track with a round knob: the knob sits left
// and light on a grey track when off, right and white on the accent blue when
// on, so the state reads without the colour as well. The whole control takes
// the pointer; the keyboard toggles it with Space like any check box.
class ToggleSwitch final : public QCheckBox {
    Q_OBJECT

public:
    static constexpr QSize TrackSize{44, 24};

    explicit ToggleSwitch(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // Where the track is drawn inside the control.
    QRect TrackRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};

} // namespace Quorbel
