#pragma once

#include "import/chooser/sources/ChooserSource.h"

namespace Quorbel::Controls {

// A source whose listings are of one model type, on a base that is a
// ChooserSource (the ChooserSource itself, or OutsideSource).
template<class Model, class Base = ChooserSource>
class ListingSource : public Base {
public:
    bool Holds(const Network::DataModel::NetworkDataModelBase& listing) const final
    {
        return dynamic_cast<const Model*>(&listing) != nullptr;
    }

protected:
    using Base::Base;

    // The listing shown, while this source holds it.
    const Model& Shown() const { return static_cast<const Model&>(*this->m_chooser.ShownListing()); }
};

} // namespace Quorbel::Controls
