/*
 * Builds a list that is in its error state from the start, with the given retry wrapped as its
 * reload command.
 */
#include "import/chooser/SourceSignInFailure.h"

#include "api/lists/ModelStates.h"
#include "foundation/helpers/RelayCommand.h"

namespace Quorbel::Controls {

SourceSignInFailure::SourceSignInFailure(QString why, std::function<void()> retry)
    : m_why(std::move(why)), m_states(std::make_unique<Network::DataModel::ModelStates>()),
      m_retry(std::make_unique<RelayCommand>(std::move(retry)))
{
    // Nothing listed, and a failure in its place.
    m_states->SetItemCount(0);
    m_states->SetNetworkErrorVisibility(Platform::Visibility::Visible);
}

// Defined here because the header only declares ModelStates, and unique_ptr needs the full type to
// delete it.
SourceSignInFailure::~SourceSignInFailure() = default;

} // namespace Quorbel::Controls
