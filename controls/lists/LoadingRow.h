#pragma once

#include <QWidget>

class QTimer;

namespace Quorbel {

// The row under a list's last item while its next page loads: a small
// turning ring and "Loading…", in the list's own colours. It turns only
// while it shows.
class LoadingRow final : public QWidget {
    Q_OBJECT

public:
    static constexpr int RowHeight = 48;

    explicit LoadingRow(QWidget* parent = nullptr);

    QString Text() const { return text; }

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
