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

    // Floats the button over the host's lower trailing corner (the right,
    // or the left in a right-to-left language) and keeps it there as the
    // host changes size. It starts hidden.
    void FloatOver(QWidget* host);

    void BtnTop_Click();

    QWidget* BtnBorder;
    QPushButton* BtnTop;

signals:
    void OnGototopCLicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FollowHost();

    QWidget* host = nullptr;
};

} // namespace Quorbel
