#pragma once

#include "api/lists/IDataModel.h"
#include "shell/pages/IDataModel.h"

namespace Quorbel::Network::DataModel {

// Lets the page chrome (BasePage::SetModel) follow a list model or a
// collection: loading and network error from its States, Reload through its
// ReloadCommand. It belongs to the model's States and goes with them.
class DataModelPageAdapter final : public Quorbel::IDataModel {
    Q_OBJECT

public:
    explicit DataModelPageAdapter(DataModel::IDataModel& model);

    bool LoadingVisibility() const override;
    bool NetworkErrorVisibility() const override;
    void Reload() override;

    // The list model or collection the page follows.
    DataModel::IDataModel& Source() const { return model; }

private:
    DataModel::IDataModel& model;
};

} // namespace Quorbel::Network::DataModel
