#include "shell/pages/BasePage.h"
#include "texts/TextDirection.h"
#include "shell/window/StyleSheetFontScaler.h"

#include "shell/window/AppModel.h"
#include "shell/widgets/ElidedLabel.h"
#include "shell/widgets/LoadingControl.h"
#include "shell/pages/IDataModel.h"

#include <QEvent>
#include <QGridLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace Quorbel {

namespace {

QWidget* ContentHost(QWidget* parent)
{
    auto* host = new QWidget(parent);
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    return host;
}

BasePage::NetworkErrorBarMaker& BarMaker()
{
    static BasePage::NetworkErrorBarMaker maker;
    return maker;
}

} // namespace

void BasePage::SetNetworkErrorBarMaker(NetworkErrorBarMaker maker) { BarMaker() = std::move(maker); }

BasePage::BasePage(QWidget* parent) : CorePage(parent)
{
    Init();
}

void BasePage::Init()
{
    auto* root = new QGridLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->setRowStretch(1, 1);

    PageContentControl = ContentHost(this);
    root->addWidget(PageContentControl, 1, 0);

    // The header is part of the window's chrome, which exists only with the
    // application model.
    AppModel::CurrentModel();
    m_header = new QWidget(this);
    m_header->setObjectName(QStringLiteral("PageHeader"));
    // Drawn by the application's style sheet, by its name.
    m_header->setAttribute(Qt::WA_StyledBackground);
    m_header->setFixedHeight(52);
    auto* header = new QGridLayout(m_header);
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(0);
    header->setColumnStretch(2, 1);
    HeaderContentControl = ContentHost(m_header);
    header->addWidget(HeaderContentControl, 0, 0, 1, 3);
    m_titleContentControl = ContentHost(m_header);
    header->addWidget(m_titleContentControl, 0, 1, Qt::AlignVCenter);
    PageTitleBlock = new ElidedLabel(m_header);
    // Titles may name a user, a tag or a collection: text, never markup.
    PageTitleBlock->setTextFormat(Qt::PlainText);
    QFont titleFont = PageTitleBlock->font();
    titleFont.setPixelSize(StyleSheetFontScaler::Pixels(20));
    PageTitleBlock->setFont(titleFont);
    PageTitleBlock->setAttribute(Qt::WA_TransparentForMouseEvents);
    PageTitleBlock->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The same room at both ends, so that the margin stands at the start in
    // either direction.
    PageTitleBlock->setContentsMargins(12, 0, 12, 0);
    PageTitleBlock->setText(QString());
    header->addWidget(PageTitleBlock, 0, 2);
    root->addWidget(m_header, 0, 0);

    // Both lie over the content area.
    if (BarMaker()) {
        BasePageNetworkErrorControl = BarMaker()(*this);
        BasePageNetworkErrorControl->setParent(this);
        m_barFollowsModel = true;
    } else {
        BasePageNetworkErrorControl = ContentHost(this);
        BasePageNetworkErrorControl->hide();
    }
    root->addWidget(BasePageNetworkErrorControl, 1, 0);
    m_loading = new LoadingControl(this);
    m_loading->SetIsVisible(false);
    root->addWidget(m_loading, 1, 0);
}

void BasePage::KeepListStatesOver(QWidget& list)
{
    m_statesArea = &list;
    QWidget* const host = list.parentWidget();
    // Without a maker the bar is the chrome's and stays where it is.
    for (QWidget* const state : {m_barFollowsModel ? BasePageNetworkErrorControl : nullptr,
                                 static_cast<QWidget*>(m_loading)}) {
        if (!state)
            continue;
        layout()->removeWidget(state);
        const bool shown = state->isVisibleTo(this);
        state->setParent(host);
        state->setGeometry(list.geometry());
        state->setVisible(shown);
        state->raise();
    }
    list.installEventFilter(this);
}

bool BasePage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_statesArea && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        for (QWidget* const state : {BasePageNetworkErrorControl, static_cast<QWidget*>(m_loading)})
            if (state->parentWidget() == m_statesArea->parentWidget())
                state->setGeometry(m_statesArea->geometry());
    }
    return CorePage::eventFilter(watched, event);
}

QString BasePage::PageTitle() const
{
    return PageTitleBlock->text();
}

void BasePage::SetPageTitle(const QString& title)
{
    // Titles name users, collections and tags: their direction controls are
    // not honoured.
    const QString shown = TextDirection::WithoutControls(title);
    PageTitleBlock->setText(shown);
    SetTitleSubject(shown);
}

void BasePage::Place(QWidget* host, QPointer<QWidget>& slot, QWidget* content)
{
    if (slot == content)
        return;
    // The content that is replaced stays the page's, hidden.
    if (slot) {
        host->layout()->removeWidget(slot);
        slot->hide();
    }
    slot = content;
    if (content) {
        host->layout()->addWidget(content);
        content->show();
    }
}

void BasePage::SetPageContent(QWidget* content)
{
    Place(PageContentControl, m_pageContent, content);
}

void BasePage::SetHeaderContent(QWidget* content)
{
    Place(HeaderContentControl, m_headerContent, content);
}

void BasePage::SetPageTitleContent(QWidget* content)
{
    Place(m_titleContentControl, m_pageTitleContent, content);
}

void BasePage::SetPageHeaderVisibility(bool visible)
{
    m_pageHeaderVisibility = visible;
    m_header->setVisible(visible);
}

void BasePage::SetModel(IDataModel* value)
{
    disconnect(m_modelConnection);
    model = value;
    if (value)
        m_modelConnection = connect(value, &IDataModel::StatesChanged, this, &BasePage::FollowModel);
    FollowModel();
    emit PropertyChanged(QStringLiteral("Model"));
    emit PropertyChanged(QStringLiteral("StateVisibility"));
}

void BasePage::FollowModel()
{
    m_loading->SetIsVisible(model && model->LoadingVisibility());
    if (!m_barFollowsModel)
        BasePageNetworkErrorControl->setVisible(model && model->NetworkErrorVisibility());
}

void BasePage::GoToTopScrollViewer_ViewChanged(QAbstractScrollArea* sender)
{
    scroll = sender;
    const QScrollBar* bar = sender->verticalScrollBar();
    const double viewport = sender->viewport()->height();
    GoToTopViewChanged(bar->value(), bar->maximum() + viewport, viewport);
}

void BasePage::GoToTopViewChanged(double offset, double extent, double viewport)
{
    if (extent - viewport < 0 || offset < lastPosition) {
        SetGoToTopButtonState(offset != 0);
    } else if (offset == 0 || offset > lastPosition) {
        SetGoToTopButtonState(false);
    } else {
        // Still at the same place away from the top: nothing changes.
        return;
    }
    lastPosition = offset;
}

void BasePage::BtnTop_Click()
{
    if (scroll)
        scroll->verticalScrollBar()->setValue(0);
}

} // namespace Quorbel
