#pragma once

namespace Quorbel {
class RelayCommand;
}

namespace Quorbel::Network::DataModel {

class ModelStates;

// What a list page binds to: the state of its list (or lists) and the command
// that retries them. Implemented by every list model and by
// DataModelCollection, so that a collection can hold another one. Both
// objects live as long as the model that owns them.
class IDataModel {
public:
    virtual ~IDataModel() = default;

    virtual ModelStates* States() const = 0;
    virtual RelayCommand* ReloadCommand() const = 0;
};

} // namespace Quorbel::Network::DataModel
