#pragma once

#include "controls/ads/AdsEnums.h"

#include <QWidget>

#include <initializer_list>
#include <memory>

namespace Quorbel {

class Photo;

// What the contest pages share: their side banner slots and the card a
// photo of a contest shows on a card stack.
namespace ContestPageParts {

// The side banners need more than 1344 of the page's width; a phone has none.
bool SideAdsVisible(double pageWidth, bool isPhone);
// Shows or hides the side slots for the page's width.
void ShowSideAds(std::initializer_list<QWidget*> places, double pageWidth, bool isPhone);
// A slot (a widget with a layout) for each side; hidden until sized.
QWidget* SideAdSlot(QWidget* parent);
// Puts a new banner of the unit into each slot, in place of the last one.
void FillSideAds(std::initializer_list<QWidget*> places, AdUnitEnum unit);
// The card of a photo: its picture, its author and, when shown, its place.
QWidget* PhotoCard(const std::shared_ptr<Photo>& photo);

} // namespace ContestPageParts

} // namespace Quorbel
