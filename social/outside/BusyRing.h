#pragma once

#include <QTimer>
#include <QWidget>

namespace Quorbel::Social {

// An arc that turns while the widget is shown, for work whose length is
// unknown. It turns only while visible, so a hidden ring costs nothing.
class BusyRing final : public QWidget {
    Q_OBJECT

public:
    explicit BusyRing(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {56, 56}; }
    bool IsTurning() const { return m_timer.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer m_timer;
    int m_angle = 0;
};

} // namespace Quorbel::Social
