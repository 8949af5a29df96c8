/*
 * Computes names, colours, sizes and yes-or-no answers from the arguments alone, keeping no state
 * between calls. ApplyColours is the one rule that writes to an argument, the tag it is given. The
 * sizing rules fall back to a fixed size until a width is known, so they can be called before the
 * first layout.
 */
#include "social/hashtags/HashtagRules.h"

#include "api/records/community/ExploreDataItem.h"
#include "api/records/community/Photo.h"
#include "api/records/community/TagData.h"

#include <QUrl>

namespace Quorbel {

// An action ending in "?tag=sea%20side&x=1" gives "sea side". Without a "?", or with another
// parameter first, the title decides: "#sea" from an explore chip gives "sea".
QString HashtagRules::TagName(const ExploreDataItem& item)
{
    if (!item.action.isEmpty()) {
        const QStringList pieces = item.action.split(u'?');
        if (pieces.size() >= 2) {
            // Only the first parameter counts, up to the next one.
            const QStringList pair = pieces.at(1).section(u'&', 0, 0).split(u'=');
            // A tag with a blank or a sign of its own comes percent-encoded.
            if (pair.size() >= 2 && pair.at(0) == QLatin1String("tag"))
                return QUrl::fromPercentEncoding(pair.at(1).toUtf8());
        }
    }
    return item.OpenFromExplore ? item.title.mid(1) : item.title;
}

bool HashtagRules::IsTagAsked(const TagData& record, const QString& name)
{
    const auto bare = [](QString text) {
        text = text.trimmed();
        return text.startsWith(u'#') ? text.mid(1) : text;
    };
    const QString asked = bare(name);
    return !asked.isEmpty() && bare(record.tag).compare(asked, Qt::CaseInsensitive) == 0;
}

bool HashtagRules::ApplyColours(TagData& tag, const ExploreDataItem& item)
{
    if (item.OpenFromExplore) {
        tag.background_color = item.HasBackground() ? item.bg_color : item.text_color;
        tag.text_color = item.text_color;
        tag.title = item.title;
    }
    if (tag.background_color.size() < 6)
        return false;
    // Only the last six digits count, so "ffffffff", with two digits in front, is white too.
    if (tag.background_color.right(6).toUpper() != QLatin1String("FFFFFF")) {
        tag.text_color = QStringLiteral("FFFFFF");
        return false;
    }
    tag.text_color = QStringLiteral("4D4D4F");
    return true;
}

double HashtagRules::PopularItemHeight(double tabWidth)
{
    return tabWidth <= 0 ? 280 : tabWidth * 9 / 16;
}

// The few pixels taken off first keep a full row of cells narrower than the tab: at 640, four
// cells of 158.25 take 633.
double HashtagRules::RecentItemSize(double w)
{
    if (w <= 0)
        return 280;
    if (w < 640)
        return (w - 5) / 3;
    if (w < 820)
        return (w - 7) / 4;
    if (w < 1080)
        return (w - 9) / 5;
    return (w - 11) / 6;
}

bool HashtagRules::SideAdsVisible(bool isPhone, double pageWidth)
{
    return !isPhone && pageWidth > SideAdsMinWidth;
}

bool HashtagRules::PopularAdAt(int position, bool isPhone, double tabWidth)
{
    // Positions count from zero, so the banners fall on 3, 7, 11 and so on.
    return !isPhone && position >= 0 && position % 4 == 3 && tabWidth > PopularAdMinWidth;
}

bool HashtagRules::IsReworkable(const Photo& photo)
{
    // A tag has to match as a whole, while the caption only has to contain the word with its "#".
    if (const auto& tags = photo.tags())
        for (const QString& tag : *tags)
            if (tag.toLower() == QLatin1String("reworkable"))
                return true;
    // The caption is the photo's message.
    return photo.mainTitle().toLower().contains(QLatin1String("#reworkable"));
}

} // namespace Quorbel
