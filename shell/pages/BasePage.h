#pragma once

#include "shell/pages/CorePage.h"

#include <QPointer>

#include <functional>

class QGridLayout;
class QAbstractScrollArea;

namespace Quorbel {

class ElidedLabel;
class IDataModel;
class LoadingControl;

// The page base with the standard chrome: a header row (header content over
// all of it, a title content and the title) above the content area, and over
// the content area a no-network bar and a loading indicator that follow the
// page's model. Building it needs the application model.
//
// The no-network bar is a control that lives above the shell: the program
// installs its maker once, and every page built afterwards gets one, which
// follows the page's Model (its PropertyChanged "Model") and shows itself.
// Without a maker the page keeps an empty bar that the chrome shows while the
// model has lost the network.
class BasePage : public CorePage {
    Q_OBJECT

public:
    explicit BasePage(QWidget* parent = nullptr);

    using NetworkErrorBarMaker = std::function<QWidget*(BasePage& page)>;
    // Pages built afterwards get their bar from the maker; empty goes back to
    // the plain bar.
    static void SetNetworkErrorBarMaker(NetworkErrorBarMaker maker);

    QString PageTitle() const;
    // The title is the page's subject too, unless it sets its own.
    void SetPageTitle(const QString& title);
    QWidget* PageContent() const { return m_pageContent; }
    void SetPageContent(QWidget* content);
    QWidget* HeaderContent() const { return m_headerContent; }
    void SetHeaderContent(QWidget* content);
    QWidget* PageTitleContent() const { return m_pageTitleContent; }
    void SetPageTitleContent(QWidget* content);
    bool PageHeaderVisibility() const { return m_pageHeaderVisibility; }
    void SetPageHeaderVisibility(bool visible);

    // Not shown by the chrome; pages read them.
    QVariant BaseAppBar;
    bool HeaderErrorVisibility = false;
    bool HubSectionVisibility = true;
    bool ContentErrorVisibility = true;
    int MaxSize = 0;
    int MinSize = 0;

    IDataModel* Model() const { return model; }
    // Notifies "Model" and then "StateVisibility" on every set.
    void SetModel(IDataModel* value);
    bool StateVisibility() const { return model != nullptr; }

    double ViewsMaximalWidth() const { return 0; }

    // The go-to-top button follows the page's scrolling: shown while the
    // user scrolls up away from the top, hidden at the top and while
    // scrolling down.
    void GoToTopScrollViewer_ViewChanged(QAbstractScrollArea* sender);
    void GoToTopViewChanged(double offset, double extent, double viewport);
    void BtnTop_Click();

    QWidget* PageContentControl;
    QWidget* HeaderContentControl;
    QWidget* BasePageNetworkErrorControl;
    ElidedLabel* PageTitleBlock;

signals:
    void PropertyChanged(const QString& propertyName);

protected:
    virtual void SetGoToTopButtonState(bool) {}
    // The loading veil and the program's bar for a list that failed lie over
    // the whole content; a page whose list is only part of what it shows
    // keeps them over that list (a child of its content), so that the rest
    // stays in sight and takes input. They stand beside the list, not in
    // it: a list view's accessible children are its items. Given a plain
    // widget that holds the list, what the bar covers is left out for screen
    // readers with it (a list view cannot say so of itself).
    void KeepListStatesOver(QWidget& list);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Init();
    void FollowModel();
    static void Place(QWidget* host, QPointer<QWidget>& slot, QWidget* content);

    QWidget* m_header = nullptr;
    QWidget* m_titleContentControl = nullptr;
    LoadingControl* m_loading = nullptr;
    QPointer<QWidget> m_pageContent;
    QPointer<QWidget> m_headerContent;
    QPointer<QWidget> m_pageTitleContent;
    bool m_pageHeaderVisibility = true;
    QPointer<IDataModel> model;
    QMetaObject::Connection m_modelConnection;
    QPointer<QAbstractScrollArea> scroll;
    // The bar came from the installed maker and shows itself.
    bool m_barFollowsModel = false;
    QPointer<QWidget> m_statesArea;
    double lastPosition = 0;
};

} // namespace Quorbel
