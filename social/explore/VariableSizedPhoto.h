#pragma once

#include <QMetaType>

#include <memory>

namespace Quorbel {

class Photo;

// A photo of a grid whose cells differ in size: how many cells it covers
// across and down, and its place in its list.
struct VariableSizedPhoto {
    int ColSpan = 1;
    int RowSpan = 1;
    int Index = 0;
    std::shared_ptr<Quorbel::Photo> Item;
};

} // namespace Quorbel

Q_DECLARE_METATYPE(Quorbel::VariableSizedPhoto)
