#pragma once

#include <QWidget>

class QTimer;

namespace Quorbel {

// The busy overlay above every layer of the root grid: dims what lies below,
// swallows input and turns a ring while it is visible.
class LoadingControl final : public QWidget {
    Q_OBJECT

public:
    explicit LoadingControl(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer* m_timer;
    int m_angle = 0;
};

} // namespace Quorbel
