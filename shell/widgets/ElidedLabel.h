#pragma once

#include <QLabel>

namespace Quorbel {

// A one-line label whose text ends in "…" when it does not fit; it never
// wraps, and its width does not grow with the text.
class ElidedLabel final : public QLabel {
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
    // The text as drawn at the current width.
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace Quorbel
