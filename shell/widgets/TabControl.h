#pragma once

#include "shell/widgets/TabControlItem.h"

#include <QMargins>
#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class QVBoxLayout;

namespace Quorbel {

// A strip of tabs above a content area that shows the page of the one
// selected tab. Tabs added to the strip are hooked up after its next layout
// pass; selecting a tab deselects the others and shows its page, which is
// built once and reused.
class TabControl final : public QWidget {
    Q_OBJECT

public:
    explicit TabControl(QWidget* parent = nullptr);

    double HeaderHeight() const { return m_headerHeight; }
    void SetHeaderHeight(double height);
    Qt::Alignment TabsHorizontalAlignment() const { return m_tabsAlignment; }
    void SetTabsHorizontalAlignment(Qt::Alignment alignment);
    QMargins TabsMargin() const { return m_tabsMargin; }
    void SetTabsMargin(const QMargins& margin);

    // Appends a tab to the strip; the control owns it.
    void AddTab(TabControlItem* tab);
    QList<TabControlItem*> Children() const;
    // What the content area shows now.
    QWidget* Content() const { return m_content; }

    void HeaderPanel_LayoutUpdated();
    void tabControlItem_SelectionChanged(TabControlItem* sender,
                                         const TabControlItem::TabControlSelectionEventArgs* e);

    QWidget* HeaderPanel;
    QWidget* ControlContentControl;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowContent(QWidget* content);

    QHBoxLayout* m_headerLayout;
    QVBoxLayout* m_contentLayout;
    QPointer<QWidget> m_content;
    double m_headerHeight = 30;
    Qt::Alignment m_tabsAlignment = Qt::AlignLeft;
    QMargins m_tabsMargin;
    bool m_layoutPassQueued = false;
};

} // namespace Quorbel
