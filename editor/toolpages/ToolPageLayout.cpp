/*
 * Builds the common frame of a tool page and the rows that go into it. Build must come first,
 * since the other non-static methods use the Root, Header, Column and Done it fills in. The
 * returned struct only points to the widgets; Qt's parent chain owns them.
 */
#include "editor/toolpages/ToolPageLayout.h"

#include "shell/widgets/PageActions.h"
#include "texts/AppResources.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace Quorbel::Editor {

ToolPageLayout ToolPageLayout::Build(QWidget& page)
{
    ToolPageLayout layout;
    auto* root = new QVBoxLayout(&page);
    root->setContentsMargins(0, 0, 0, 0);
    layout.Root = new QWidget(&page);
    root->addWidget(layout.Root);
    layout.Column = new QVBoxLayout(layout.Root);
    layout.Header = new QHBoxLayout;
    layout.Close = new QPushButton(AppResources::gen_close(), layout.Root);
    layout.Done = new QPushButton(AppResources::gen_done(), layout.Root);
    layout.Header->addWidget(layout.Close);
    layout.Header->addStretch();
    layout.Header->addWidget(layout.Done);
    PageActions::Cancel(*layout.Close);
    PageActions::Done(*layout.Done);
    layout.Column->addLayout(layout.Header);
    return layout;
}

QPushButton* ToolPageLayout::AddToHeader(const QString& text) const
{
    auto* button = new QPushButton(text, Root);
    // Inserting at Done's index pushes Done right, so buttons added in turn stand in the order of
    // the calls.
    Header->insertWidget(Header->indexOf(Done), button);
    return button;
}

void ToolPageLayout::AddContent(QWidget* area) const
{
    area->setMinimumSize(200, 200);
    Column->addWidget(area, 1);
}

void ToolPageLayout::AddContent(QWidget* left, QWidget* area, QWidget* right) const
{
    area->setMinimumSize(200, 200);
    AddContentRow(*Column, left, area, right);
}

void ToolPageLayout::AddContentRow(QBoxLayout& column, QWidget* left, QWidget* area, QWidget* right)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Stretch 0 here and 1 for the area: extra width goes to the area.
    row->addWidget(left);
    row->addWidget(area, 1);
    row->addWidget(right);
    column.addLayout(row, 1);
}

QToolButton* ToolPageLayout::ModeButton(const QString& text, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setCheckable(true);
    // Auto-exclusion works among buttons with the same parent, so separate groups need separate
    // parents.
    button->setAutoExclusive(true);
    return button;
}

} // namespace Quorbel::Editor
