#pragma once

#include "api/answers/IResponce.h"
#include "api/outside/Content.h"

#include <QList>
#include <QString>

#include <optional>

namespace Quorbel {

// A Dropbox folder's metadata answer.
struct DropBoxData : IResponce {
    bool thumb_exists = false;
    QString path;
    bool is_dir = false;
    QString root;
    // Absent when the answer has no "contents".
    std::optional<QList<Content>> contents;
    QString error;

    bool get_IsSucsses() const override { return error.isEmpty(); }
    QString get_ErrorRisson() const override { return error; }

    // What the picture chooser lists: folders, then image files, each in the
    // listing's order.
    QList<Content> Listing() const;
};

void from_json(const nlohmann::json& json, DropBoxData& value);

} // namespace Quorbel
