#pragma once

#include "api/records/community/ContestType.h"
#include "controls/ads/AdsEnums.h"

#include <QVariant>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <memory>

namespace Quorbel {

class ContestData;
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

// A contest page's contest in its page state under key, for the run and for
// the start that restores the session: the record with its phase, which the
// record's JSON does not hold.
void KeepContest(QVariantMap& pageState, const QString& key, const QString& pipeName,
                 const std::shared_ptr<ContestData>& contest);
// The contest KeepContest kept under key, with its phase; null when none.
std::shared_ptr<ContestData> TakeKeptContest(const QVariantMap& pageState, const QString& key);

} // namespace ContestPageParts

} // namespace Quorbel
