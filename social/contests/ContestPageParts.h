#pragma once

#include "controls/ads/AdsEnums.h"

#include <QWidget>

#include <functional>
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
// Opens the profile of the user of that id.
using OpenAuthor = std::function<void(const QString& userId)>;
// The card of a photo: its picture, its author (picture and name) and, when
// shown, its place. With openAuthor the author is a link ("authorLink",
// carrying the user's id as "userId") that calls it.
QWidget* PhotoCard(const std::shared_ptr<Photo>& photo, const OpenAuthor& openAuthor = {});

} // namespace ContestPageParts

} // namespace Quorbel
