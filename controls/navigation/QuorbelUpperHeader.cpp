#include "controls/navigation/QuorbelUpperHeader.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace Quorbel {

QuorbelUpperHeader::QuorbelUpperHeader(QWidget* parent)
    : QWidget(parent), MainGrid(new QWidget(this)), BackButton(new QPushButton(MainGrid)),
      HeaderTextBlcok(new QLabel(MainGrid))
{
    MainGrid->setObjectName(QStringLiteral("MainGrid"));
    MainGrid->setAutoFillBackground(true);
    BackButton->setObjectName(QStringLiteral("BackButton"));
    BackButton->setText(QStringLiteral("\u2190"));
    BackButton->setFlat(true);
    HeaderTextBlcok->setObjectName(QStringLiteral("HeaderTextBlcok"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(MainGrid);
    auto* bar = new QHBoxLayout(MainGrid);
    bar->addWidget(BackButton);
    bar->addWidget(HeaderTextBlcok, 1);
    connect(BackButton, &QPushButton::clicked, this, [this] { emit GoBackClicked(BackButton); });
    set_IsGrayBacground({});
}

QString QuorbelUpperHeader::HeaderText() const
{
    return HeaderTextBlcok->text();
}

void QuorbelUpperHeader::set_HeaderText(const QString& value)
{
    HeaderTextBlcok->setText(value);
}

double QuorbelUpperHeader::HeaderTextFontSize() const
{
    return HeaderTextBlcok->font().pointSizeF();
}

void QuorbelUpperHeader::set_HeaderTextFontSize(double value)
{
    QFont font = HeaderTextBlcok->font();
    font.setPointSizeF(value);
    HeaderTextBlcok->setFont(font);
}

void QuorbelUpperHeader::set_IsGrayBacground(const QString& value)
{
    m_isGrayBacground = value;
    const bool light = value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    QPalette bar = MainGrid->palette();
    bar.setColor(QPalette::Window, light ? LightBackground : DarkBackground);
    MainGrid->setPalette(bar);
    QPalette text = HeaderTextBlcok->palette();
    text.setColor(QPalette::WindowText, light ? QColor(Qt::black) : QColor(Qt::white));
    HeaderTextBlcok->setPalette(text);
}

} // namespace Quorbel
