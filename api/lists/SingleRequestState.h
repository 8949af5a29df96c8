#pragma once

#include "api/lists/IDataModel.h"

#include <QObject>

#include <exception>
#include <functional>

namespace Quorbel {

namespace Network::DataModel {
class ModelStates;
}

// The state of a page whose content hangs on one request that is no list:
// while the request fails, the page shows the network error with a retry
// (the page's NetworkErrorControl follows these states like a list's).
class SingleRequestState final : public QObject, public Network::DataModel::IDataModel {
    Q_OBJECT

public:
    explicit SingleRequestState(std::function<void()> retry, QObject* parent = nullptr);

    Network::DataModel::ModelStates* States() const override { return states; }
    RelayCommand* ReloadCommand() const override { return reloadCommand; }

    // failure: what ended the request, for the words of the error panel.
    void ShowError(std::exception_ptr failure = {});
    void ClearError();
    bool ErrorShown() const;

private:
    Network::DataModel::ModelStates* const states;
    RelayCommand* const reloadCommand;
};

} // namespace Quorbel
