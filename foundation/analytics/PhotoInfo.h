#pragma once

#include <QPair>
#include <QString>
#include <QtGlobal>

namespace Quorbel::Analytics {

// The editor's tally of one process: the effect pages and the face tool count
// their tries and applies here; nothing reads it back yet.
struct PhotoInfo {
    QString photo_id;
    QString hash;
    QString uid;
    QString title;
    QString tags;
    QString height;
    QString width;
    QString latitude;
    QString longitude;
    QString origin;
    QString destination;
    QString format;
    QString upload_duration;
    QString total_effects_time;
    QString total_effects_actions;
    QString total_editor_time;
    QString total_editor_actions;
    QString total_draw_time;
    QString total_draw_actions;
    QString photos_added;
    QString layers_used;
    QString brushes_used;
    QPair<QString, qint32> tools_used;
    qint32 effects_applied = 0;
    qint32 effects_tried = 0;
};

} // namespace Quorbel::Analytics
