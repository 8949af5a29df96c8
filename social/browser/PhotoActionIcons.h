#pragma once

#include <QIcon>

namespace Quorbel {

// The pictures of a photo's like and repost buttons: the packaged files the
// community layouts name for each state.
class PhotoActionIcons {
public:
    PhotoActionIcons() = delete;

    static QIcon Like(bool liked);
    // A reposted photo shows the picture that undoes the repost.
    static QIcon Repost(bool reposted);
};

} // namespace Quorbel
