/*
 * Keeps a row of tabs and shows the selected tab's page below it. AddTab only places a tab in the
 * strip; the strip's events then queue a pass that connects and activates new tabs and settles
 * which one is selected. From then on a tab's SelectionChanged leads to the same handler, which
 * turns the other tabs off and swaps the page. Until that pass has run, a new tab's signals are
 * not heard here.
 */
#include "shell/widgets/TabControl.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace Quorbel {

TabControl::TabControl(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    HeaderPanel = new QWidget(this);
    m_headerLayout = new QHBoxLayout(HeaderPanel);
    m_headerLayout->setContentsMargins(m_tabsMargin);
    m_headerLayout->setSpacing(0);
    m_headerLayout->setAlignment(m_tabsAlignment);
    HeaderPanel->setFixedHeight(static_cast<int>(m_headerHeight));
    layout->addWidget(HeaderPanel);
    ControlContentControl = new QWidget(this);
    m_contentLayout = new QVBoxLayout(ControlContentControl);
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ControlContentControl, 1);
    HeaderPanel->installEventFilter(this);
}

void TabControl::SetHeaderHeight(double height)
{
    m_headerHeight = height;
    // The strip gets whole pixels, cut toward zero (30.8 gives 30), while HeaderHeight() returns
    // the value as set.
    HeaderPanel->setFixedHeight(static_cast<int>(height));
}

void TabControl::SetTabsHorizontalAlignment(Qt::Alignment alignment)
{
    m_tabsAlignment = alignment;
    m_headerLayout->setAlignment(alignment);
}

void TabControl::SetTabsMargin(const QMargins& margin)
{
    m_tabsMargin = margin;
    m_headerLayout->setContentsMargins(margin);
}

void TabControl::AddTab(TabControlItem* tab)
{
    m_headerLayout->addWidget(tab);
}

QList<TabControlItem*> TabControl::Children() const
{
    QList<TabControlItem*> tabs;
    for (int i = 0; i < m_headerLayout->count(); ++i) {
        if (auto* tab = qobject_cast<TabControlItem*>(m_headerLayout->itemAt(i)->widget()))
            tabs << tab;
    }
    return tabs;
}

bool TabControl::eventFilter(QObject* watched, QEvent* event)
{
    // A layout pass of the strip, once per turn of the event loop.
    if (watched == HeaderPanel && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::ChildAdded)
        && !m_layoutPassQueued) {
        // Three tabs added in one turn thus cost one pass. The flag is cleared before the pass
        // runs, so events raised during it can queue another.
        m_layoutPassQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_layoutPassQueued = false;
            HeaderPanel_LayoutUpdated();
        });
    }
    // The strip is only watched: its events still reach it.
    return false;
}

void TabControl::HeaderPanel_LayoutUpdated()
{
    for (TabControlItem* tab : Children()) {
        // An activated tab counts as connected; a second connection would run the handler twice
        // for each signal.
        if (tab->IsActivated())
            continue;
        connect(tab, &TabControlItem::SelectionChanged, this,
                [this](TabControlItem* sender, const TabControlItem::TabControlSelectionEventArgs& e) {
                    tabControlItem_SelectionChanged(sender, &e);
                });
        tab->Activate();
    }
    tabControlItem_SelectionChanged(nullptr, nullptr);
}

void TabControl::tabControlItem_SelectionChanged(TabControlItem* sender,
                                                 const TabControlItem::TabControlSelectionEventArgs* e)
{
    // Only a tab that turns on matters; the loop below turns the others off itself.
    if (e && !e->Selected)
        return;
    const QList<TabControlItem*> tabs = Children();
    TabControlItem* target = sender;
    if (!target) {
        // Without a sender the first selected tab wins: with B and C both on, B stays and C is
        // turned off.
        for (TabControlItem* tab : tabs) {
            if (tab->IsSelected()) {
                target = tab;
                break;
            }
        }
    }
    // With no tab selected, the present page stays.
    if (!target)
        return;
    for (TabControlItem* tab : tabs) {
        if (tab != target)
            tab->SetIsSelected(false);
    }
    QWidget* item = target->Item();
    if (m_content != item)
        ShowContent(item);
}

void TabControl::ShowContent(QWidget* content)
{
    // A page that is no longer shown stays with the control for its tab.
    if (m_content) {
        // removeWidget leaves the page's parent as it is, so the page must be hidden as well.
        m_contentLayout->removeWidget(m_content);
        m_content->hide();
    }
    m_content = content;
    if (content) {
        // setParent hides a widget, hence the show() after it.
        content->setParent(ControlContentControl);
        m_contentLayout->addWidget(content);
        content->show();
    }
}

} // namespace Quorbel
