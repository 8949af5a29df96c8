#pragma once

#include <QWidget>

class QTimer;

namespace Quorbel {

// What a list shows at its foot while its next page loads: a small turning
// ring and "Loading…" on a rounded plate, in the list's own colours. It
// turns only while it shows.
class LoadingRow final : public QWidget {
    Q_OBJECT

public:
    static constexpr int RowHeight = 36;
    // Between the plate and the foot of the list.
    static constexpr int BottomGap = 10;

    explicit LoadingRow(QWidget* parent = nullptr);

    QString Text() const { return text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer* const timer;
    const QString text;
    int angle = 0;
};

} // namespace Quorbel
