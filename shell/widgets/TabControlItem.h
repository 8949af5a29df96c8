#pragma once

#include <QPointer>
#include <QToolButton>

#include <functional>

namespace Quorbel {

// One tab of a TabControl: its header is the button's text; its page is built
// from ItemTemplate the first time it is needed and kept. A click selects it.
class TabControlItem final : public QToolButton {
    Q_OBJECT

public:
    struct TabControlSelectionEventArgs {
        bool Selected = false;
    };
    using DataTemplate = std::function<QWidget*()>;

    explicit TabControlItem(const QString& header = {}, QWidget* parent = nullptr);

    const DataTemplate& ItemTemplate() const { return m_itemTemplate; }
    void SetItemTemplate(DataTemplate itemTemplate) { m_itemTemplate = std::move(itemTemplate); }

    bool IsSelected() const { return m_isSelected; }
    // Raises SelectionChanged only when the value changes.
    void SetIsSelected(bool selected);

    // The tab's page; null without a template, or when building it failed
    // (the next read tries again).
    QWidget* Item();

    bool IsActivated() const { return m_isActivated; }
    void Activate() { m_isActivated = true; }

signals:
    void SelectionChanged(Quorbel::TabControlItem* sender, const Quorbel::TabControlItem::TabControlSelectionEventArgs& e);

private:
    DataTemplate m_itemTemplate;
    QPointer<QWidget> m_item;
    bool m_isSelected = false;
    bool m_isActivated = false;
};

} // namespace Quorbel
