#include "social/signin/FormColumn.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Quorbel::Social {

QWidget* FormColumn(const QString& title, const QList<QWidget*>& rows)
{
    auto* content = new QWidget;
    content->setMaximumWidth(420);
    auto* layout = new QVBoxLayout(content);
    layout->addStretch();
    auto* heading = new QLabel(title);
    heading->setObjectName(QStringLiteral("TitleText"));
    heading->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: 600;"));
    layout->addWidget(heading);
    for (QWidget* row : rows)
        layout->addWidget(row);
    layout->addStretch();
    auto* centred = new QWidget;
    auto* row = new QHBoxLayout(centred);
    row->addStretch();
    row->addWidget(content, 1);
    row->addStretch();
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
