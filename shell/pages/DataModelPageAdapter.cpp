#include "shell/pages/DataModelPageAdapter.h"

#include "api/lists/ModelStates.h"
#include "api/lists/NetworkDataModelBase.h"
#include "foundation/helpers/RelayCommand.h"

namespace Quorbel::Network::DataModel {

DataModelPageAdapter::DataModelPageAdapter(DataModel::IDataModel& model)
    : Quorbel::IDataModel(model.States()), model(model)
{
    connect(model.States(), &ModelStates::PropertyChanged, this, [this](const QString& name) {
        if (name == QLatin1String("IsLoading") || name == QLatin1String("NetworkErrorVisibility"))
            emit StatesChanged();
    });
}

bool DataModelPageAdapter::LoadingVisibility() const
{
    // A list shown with a loading row shows its further pages coming there;
    // covering the page then would also stop the user from scrolling or
    // tapping until the page arrived.
    if (const auto* list = dynamic_cast<const NetworkDataModelBase*>(&model);
        list && list->HasLoadingRowView() && list->LoadsFurtherPage())
        return false;
    return model.States()->IsLoading();
}

bool DataModelPageAdapter::NetworkErrorVisibility() const
{
    return model.States()->NetworkErrorVisibility() == Visibility::Visible;
}

void DataModelPageAdapter::Reload()
{
    RelayCommand* command = model.ReloadCommand();
    if (command && command->CanExecute({}))
        command->Execute({});
}

} // namespace Quorbel::Network::DataModel
