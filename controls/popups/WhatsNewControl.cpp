/*
 * Builds one page and one dot per entry, and passes a page button's shop link to the link router.
 * A new model is stored first and Rebuild then makes everything afresh from m_entries, so the
 * stack's pages, the dots and m_buttons all follow the order of the entries. Clicking a dot
 * selects its page by that shared index.
 */
#include "controls/popups/WhatsNewControl.h"

#include "controls/links/IActionLinkRouter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Quorbel {

WhatsNewControl::WhatsNewControl() : WhatsNewFlipView(new QStackedWidget), ContextControl(new QWidget)
{
    setObjectName(QStringLiteral("WhatsNewControl"));
    auto* layout = new QVBoxLayout(Content());
    layout->addWidget(WhatsNewFlipView, 1);
    layout->addWidget(ContextControl, 0, Qt::AlignHCenter);
    new QHBoxLayout(ContextControl);
}

const std::function<Platform::Visibility(const std::any&)>& WhatsNewControl::DotsVisibilityFunc()
{
    static const std::function<Platform::Visibility(const std::any&)> func = [](const std::any& value) {
        // The pointer form of any_cast gives null for a value of another type, which therefore
        // counts as visible, as does an empty list.
        const auto* entries = std::any_cast<Entries>(&value);
        return Platform::ToVisibility(!(entries && entries->size() == 1));
    };
    return func;
}

void WhatsNewControl::SetWhatsNewDataModel(Entries entries)
{
    m_entries = std::move(entries);
    Rebuild();
}

void WhatsNewControl::Rebuild()
{
    // removeWidget only takes a page out of the stack, so the page is deleted by hand. Its button
    // goes with it, which is why m_buttons is cleared before anything can read it.
    while (WhatsNewFlipView->count() > 0) {
        QWidget* page = WhatsNewFlipView->widget(0);
        WhatsNewFlipView->removeWidget(page);
        delete page;
    }
    m_buttons.clear();
    QLayout* dots = ContextControl->layout();
    // takeAt hands over the layout item but not the dot in it, so both are deleted.
    while (QLayoutItem* item = dots->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (int index = 0; index < m_entries.size(); ++index) {
        const std::shared_ptr<WhatsNewData>& entry = m_entries.at(index);
        auto* page = new QWidget;
        auto* pageLayout = new QVBoxLayout(page);
        // A null entry still gets a page, with empty labels and a hidden button, so that indexes
        // keep matching.
        const WhatsNewDataItem* data = entry ? entry->data.get() : nullptr;
        auto* title = new QLabel(data ? data->title : QString());
        auto* text = new QLabel(data ? data->text : QString());
        title->setTextFormat(Qt::PlainText);
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        pageLayout->addWidget(title);
        pageLayout->addWidget(text, 1);
        auto* button = new WhatsNewButton(data && data->button ? data->button->title : QString());
        if (data)
            button->Tag = data->button;
        button->setVisible(data && data->button);
        connect(button, &QPushButton::clicked, this, [this, button] { BtnGet_Click(button); });
        pageLayout->addWidget(button);
        m_buttons << button;
        WhatsNewFlipView->addWidget(page);
        auto* dot = new QRadioButton;
        connect(dot, &QRadioButton::clicked, WhatsNewFlipView, [this, index] { WhatsNewFlipView->setCurrentIndex(index); });
        dots->addWidget(dot);
    }
    ContextControl->setVisible(DotsVisibilityFunc()(std::any(m_entries)) == Platform::Visibility::Visible);
}

void WhatsNewControl::BtnGet_Click(QObject* sender)
{
    // Tag is tested before it is read, since a page without a button record leaves it empty.
    const auto* button = qobject_cast<const WhatsNewButton*>(sender);
    if (!button || !button->Tag || button->Tag->action_url.isEmpty() || !button->Tag->OpensShopItem())
        return;
    if (IActionLinkRouter* router = IActionLinkRouter::Current())
        router->Navigate(homeFrame, button->Tag->action_url, QString(), nullptr);
}

} // namespace Quorbel
