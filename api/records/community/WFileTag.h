#pragma once

#include <QString>

namespace Quorbel {

// The hashtag attached to a picture that goes from a hashtag page through the
// editor, so that its upload can add the tag.
struct WFileTag {
    WFileTag() = default;
    WFileTag(bool isRecent, bool isVisibleTag, bool isHiddenTag, QString tag, QString rwkParam)
        : IsRecent(isRecent), Tag(std::move(tag)), IsHiddenTag(isHiddenTag), IsVisibleTag(isVisibleTag),
          RwkParam(std::move(rwkParam))
    {
    }

    bool IsRecent = false; // the picture came from the recent pictures
    QString Tag;           // with its "#"
    bool IsHiddenTag = false;
    bool IsVisibleTag = false;
    QString RwkParam; // the editable-by-others parameter of the page
};

} // namespace Quorbel
