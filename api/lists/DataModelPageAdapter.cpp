#include "api/lists/DataModelPageAdapter.h"

#include "api/lists/ModelStates.h"
#include "shell/helpers/RelayCommand.h"

namespace Quorbel::Network::DataModel {

DataModelPageAdapter::DataModelPageAdapter(DataModel::IDataModel& model)
    : Quorbel::IDataModel(model.States()), model(model)
{
    connect(model.States(), &ModelStates::PropertyChanged, this, [this](const QString& name) {
        if (name == QLatin1String("IsLoading") || name == QLatin1String("NetworkErrorVisibility"))
            emit StatesChanged();
    });
}

bool DataModelPageAdapter::LoadingVisibility() const { return model.States()->IsLoading(); }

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
