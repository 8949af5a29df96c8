#include "controls/network/PageNetworkErrorBar.h"

#include "shell/pages/DataModelPageAdapter.h"
#include "controls/network/NetworkErrorControl.h"
#include "shell/pages/BasePage.h"

namespace Quorbel {

namespace {

// The list model behind the page's model; none for a page model that is not
// a list's (such a page has no list to retry).
Network::DataModel::IDataModel* ListModelOf(IDataModel* pageModel)
{
    auto* const adapter = qobject_cast<Network::DataModel::DataModelPageAdapter*>(pageModel);
    return adapter ? &adapter->Source() : nullptr;
}

} // namespace

void PageNetworkErrorBar::Install()
{
    BasePage::SetNetworkErrorBarMaker([](BasePage& page) -> QWidget* { return Make(page); });
}

NetworkErrorControl* PageNetworkErrorBar::Make(BasePage& page)
{
    auto* const bar = new NetworkErrorControl(&page);
    bar->setObjectName(QStringLiteral("BasePageNetworkErrorControl"));
    QObject::connect(&page, &BasePage::PropertyChanged, bar, [bar, &page](const QString& name) {
        if (name == QLatin1String("Model"))
            bar->set_Model(ListModelOf(page.Model()));
    });
    return bar;
}

} // namespace Quorbel
