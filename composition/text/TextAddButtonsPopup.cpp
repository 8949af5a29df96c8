#include "composition/text/TextAddButtonsPopup.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace Quorbel::Text {

TextAddButtonsPopup::TextAddButtonsPopup()
{
    setObjectName(QStringLiteral("TextAddButtonsPopup"));
    auto* layout = new QVBoxLayout(Content());
    CommonTextButton = new QPushButton(tr("Frequently used"), Content());
    DateTimeButton = new QPushButton(tr("Date and time"), Content());
    layout->addWidget(CommonTextButton);
    layout->addWidget(DateTimeButton);
    connect(CommonTextButton, &QPushButton::clicked, this, &TextAddButtonsPopup::CommonText_OnClick);
    connect(DateTimeButton, &QPushButton::clicked, this, &TextAddButtonsPopup::DateTime_OnClick);
}

void TextAddButtonsPopup::CommonText_OnClick()
{
    // One answer per popup: a second click while it closes is not another.
    if (m_answered)
        return;
    m_answered = true;
    emit CommonTextBtnOnClick(CommonTextButton);
    Close();
}

void TextAddButtonsPopup::DateTime_OnClick()
{
    // One answer per popup: a second click while it closes is not another.
    if (m_answered)
        return;
    m_answered = true;
    emit DateTimeBtnOnClick(DateTimeButton);
    Close();
}

} // namespace Quorbel::Text
