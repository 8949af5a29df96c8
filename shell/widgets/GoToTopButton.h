#pragma once

#include <QWidget>

class QPushButton;

namespace Quorbel {

// The round button over a long list that asks its page to scroll the list
// back to the top. The page shows and hides it (SetGoToTopButtonState) and
// forwards OnGototopCLicked to BasePage::BtnTop_Click.
class GoToTopButton final : public QWidget {
    Q_OBJECT

public:
    explicit GoToTopButton(QWidget* parent = nullptr);

    void BtnTop_Click();

    QWidget* BtnBorder;
    QPushButton* BtnTop;

signals:
    void OnGototopCLicked();
};

} // namespace Quorbel
