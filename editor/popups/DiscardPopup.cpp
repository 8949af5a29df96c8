#include "editor/popups/DiscardPopup.h"

#include "core/async/NextSignal.h"
#include "texts/AppResources.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace Quorbel::Editor {

DiscardPopup::DiscardPopup()
{
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(AppResources::dialog_discard_changes(), this), 0, 0, 1, 2);
    CancelBtn = new QPushButton(AppResources::gen_no(), this);
    ResizeBtn = new QPushButton(AppResources::gen_discard(), this);
    grid->addWidget(CancelBtn, 1, 0);
    grid->addWidget(ResizeBtn, 1, 1);
    connect(ResizeBtn, &QPushButton::clicked, this, &DiscardPopup::DiscardButton_Click);
    connect(CancelBtn, &QPushButton::clicked, this, &DiscardPopup::close_butt_Click);
}

QCoro::Task<bool> DiscardPopup::Show()
{
    m_answer.reset();
    // A popup that goes without an answer (with its window) keeps the changes.
    auto answered = NextSignal(this, &DiscardPopup::Answered);
    ShowOnRoot(false, HorizontalAlignment::Center, VerticalAlignment::Center, false);
    co_return (co_await answered).value_or(false);
}

void DiscardPopup::DiscardButton_Click()
{
    Complete(true);
}

void DiscardPopup::close_butt_Click()
{
    Complete(false);
}

void DiscardPopup::Complete(bool discard)
{
    const QPointer<DiscardPopup> self = this;
    emit onChanged(discard);
    if (!self)
        return;
    if (!m_answer) {
        m_answer = discard;
        emit Answered(discard);
        if (!self)
            return;
    }
    Close();
}

} // namespace Quorbel::Editor
