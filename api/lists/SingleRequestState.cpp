/*
 * Drives a list's states for one request by using the item count as a switch: 0 lets the error
 * take the content's place, 1 keeps the empty-list panels hidden.
 */
#include "api/lists/SingleRequestState.h"

#include "api/lists/ModelStates.h"
#include "foundation/helpers/RelayCommand.h"

namespace Quorbel {

using Platform::Visibility;

SingleRequestState::SingleRequestState(std::function<void()> retry, QObject* parent)
    : QObject(parent), states(new Network::DataModel::ModelStates(this)),
      reloadCommand(new RelayCommand(std::move(retry), nullptr, this))
{
    // Nothing shows before the first answer.
    states->SetItemCount(1);
}

void SingleRequestState::ShowError(std::exception_ptr failure)
{
    states->SetFailure(std::move(failure));
    states->SetIsLoading(false);
    // The count drops to 0 before the error turns Visible; otherwise the error would first show as
    // a paging footer.
    states->SetItemCount(0);
    states->SetRefreshVisibility(Visibility::Visible);
    states->set_contentNoDataVisibilitydef(Visibility::Visible);
    states->SetNetworkErrorVisibility(Visibility::Visible);
}

void SingleRequestState::ClearError()
{
    states->SetFailure({});
    states->SetRefreshVisibility(Visibility::Collapsed);
    states->set_contentNoDataVisibilitydef(Visibility::Collapsed);
    states->SetNetworkErrorVisibility(Visibility::Collapsed);
    // Restored last for the same reason: the error is already Collapsed when the count leaves 0.
    states->SetItemCount(1);
}

bool SingleRequestState::ErrorShown() const
{
    return states->ContentErrorVisibility() == Visibility::Visible;
}

} // namespace Quorbel
