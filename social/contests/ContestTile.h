#pragma once

#include <QPushButton>

namespace Quorbel {

// A contest on the contests tab: a button whose face is the widgets laid on
// it (its picture or photo stack, name, time left, enter button), sized by
// its layout as a plain widget is. Being a button, it opens its contest on a
// click, by the keyboard, and for assistive technology, which names it by
// the contest's name.
class ContestTile final : public QPushButton {
    Q_OBJECT

public:
    ContestTile(const QString& contestName, QWidget* parent = nullptr);

    QSize sizeHint() const override { return QWidget::sizeHint(); }
    QSize minimumSizeHint() const override { return QWidget::minimumSizeHint(); }
};

} // namespace Quorbel
