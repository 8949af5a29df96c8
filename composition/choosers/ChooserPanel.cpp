/*
 * Builds the shared frame of a chooser page in one call and returns plain pointers to its parts.
 * Qt's parent chain from the page downwards owns the widgets, so the returned struct may be copied
 * or dropped freely, but its pointers must not outlive the page. The caller connects Close and
 * gives the scroll area its widget.
 */
#include "composition/choosers/ChooserPanel.h"

#include "texts/AppResources.h"

#include "shell/pages/BasePage.h"
#include "shell/pages/IDataModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Quorbel::Choosers {

ChooserPanel ChooserPanel::Build(BasePage& page, const QString& title, const QString& rootName)
{
    ChooserPanel built;
    page.SetPageHeaderVisibility(false);
    built.Root = new QWidget(&page);
    built.Root->setObjectName(rootName);
    auto* centre = new QVBoxLayout(built.Root);
    built.Panel = new QWidget(built.Root);
    built.Panel->setObjectName(QStringLiteral("mainPanel1"));
    built.Panel->setAutoFillBackground(true);
    centre->addWidget(built.Panel, 0, Qt::AlignCenter);
    auto* panel = new QVBoxLayout(built.Panel);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(title, built.Panel), 1);
    built.Close = new QPushButton(AppResources::gen_close(), built.Panel);
    built.Close->setObjectName(QStringLiteral("CloseButton"));
    bar->addWidget(built.Close);
    panel->addLayout(bar);
    built.Scroll = new QScrollArea(built.Panel);
    built.Scroll->setObjectName(QStringLiteral("mainPanel"));
    // Lets the widget set later stretch to the area's width instead of keeping its own size hint.
    built.Scroll->setWidgetResizable(true);
    panel->addWidget(built.Scroll, 1);
    page.SetPageContent(built.Root);
    return built;
}

} // namespace Quorbel::Choosers
