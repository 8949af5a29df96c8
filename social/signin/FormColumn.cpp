#include "social/signin/FormColumn.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Quorbel::Social {

QWidget* FormColumn(const QString& title, const QList<QWidget*>& rows)
{
    // The form lies on a card of the window's dark ground (the theme's
    // #FormCard), so that whatever photo the page shows behind it, its
    // texts read and the photo does not show through between its rows.
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("FormCard"));
    card->setMaximumWidth(420 + 2 * 24);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(24, 20, 24, 24);
    auto* heading = new QLabel(title);
    heading->setObjectName(QStringLiteral("TitleText"));
    heading->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: 600;"));
    layout->addWidget(heading);
    for (QWidget* row : rows)
        layout->addWidget(row);
    auto* centred = new QWidget;
    auto* column = new QVBoxLayout(centred);
    column->addStretch();
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(card, 1);
    row->addStretch();
    column->addLayout(row);
    column->addStretch();
    return centred;
}

QLabel* FormMessage()
{
    auto* message = new QLabel;
    message->setObjectName(QStringLiteral("MessageText"));
    // Often the service's own words: text, never markup.
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setStyleSheet(QStringLiteral("color: #e0464f;"));
    message->setVisible(false);
    return message;
}

} // namespace Quorbel::Social
