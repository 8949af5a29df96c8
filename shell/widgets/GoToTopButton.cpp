#include "shell/widgets/GoToTopButton.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace Quorbel {

GoToTopButton::GoToTopButton(QWidget* parent) : QWidget(parent), BtnBorder(this), BtnTop(new QPushButton(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(BtnTop);
    BtnTop->setObjectName(QStringLiteral("BtnTop"));
    BtnTop->setText(QStringLiteral("↑"));
    BtnTop->setFixedSize(44, 44);
    BtnTop->setStyleSheet(QStringLiteral("QPushButton { border-radius: 22px; background: rgba(40, 40, 40, 200);"
                                         " font-size: 20px; }"));
    connect(BtnTop, &QPushButton::clicked, this, &GoToTopButton::BtnTop_Click);
}

void GoToTopButton::BtnTop_Click()
{
    emit OnGototopCLicked();
}

} // namespace Quorbel
