/*
 * Builds a header bar from an inner widget that holds a back button and a title label, and colours
 * all three through one style sheet. The text and its size are kept in the label alone, while the
 * grey setting is kept as the string given. The constructor ends by applying an empty setting, so
 * the bar has its dark scheme before a caller chooses one.
 */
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
    // A plain QWidget paints a style sheet's background reliably only with this attribute.
    MainGrid->setAttribute(Qt::WA_StyledBackground);
    BackButton->setObjectName(QStringLiteral("BackButton"));
    BackButton->setText(QStringLiteral("\u2190"));
    BackButton->setFlat(true);
    HeaderTextBlcok->setObjectName(QStringLiteral("HeaderTextBlcok"));
    // Headers may name a user or a tag: text, never markup.
    HeaderTextBlcok->setTextFormat(Qt::PlainText);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(MainGrid);
    auto* bar = new QHBoxLayout(MainGrid);
    bar->addWidget(BackButton);
    bar->addWidget(HeaderTextBlcok, 1);
    // The sender passed on is the button, not the header.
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
    // Qt answers -1 here when the font's size was set in pixels.
    return HeaderTextBlcok->font().pointSizeF();
}

void QuorbelUpperHeader::set_HeaderTextFontSize(double value)
{
    // Changes a copy of the current font, so family and weight stay; the size must be above 0.
    QFont font = HeaderTextBlcok->font();
    font.setPointSizeF(value);
    HeaderTextBlcok->setFont(font);
}

void QuorbelUpperHeader::set_IsGrayBacground(const QString& value)
{
    m_isGrayBacground = value;
    // "TRUE" gives the light bar and reads back as "TRUE"; "1" gives the dark one.
    const bool light = value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    // A style sheet of its own, so that the page's or the program's sheet
    // cannot paint over the scheme.
    MainGrid->setStyleSheet(QStringLiteral("#MainGrid{background:%1;} #HeaderTextBlcok{color:%2;background:transparent;}"
                                               " #BackButton{color:%2;background:transparent;border:none;}")
                                .arg((light ? LightBackground : DarkBackground).name(),
                                     light ? QStringLiteral("black") : QStringLiteral("white")));
}

} // namespace Quorbel
