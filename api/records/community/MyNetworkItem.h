#pragma once

#include "api/answers/Responce.h"
#include "api/records/common/RecordJson.h"
#include "platform/ui/Visibility.h"

#include <QString>

namespace Quorbel {

class Photo;

// One section of the network page, as the paged network answers list them.
//
// JSON (after the inherited members): action, content_url, data, footer_title,
// id, item_click, key, message_title_rows, render_type, sort, title, type.
class MyNetworkItem : public Responce {
public:
    QString action;
    QString content_url;
    Records::SharedList<Photo> data;
    QString footer_title;
    QString id;
    QString item_click;
    QString key;
    int message_title_rows = 0;
    QString render_type;
    QString sort;
    QString title;
    QString type;

    Platform::Visibility FooterVisibility() const { return Platform::ToVisibility(!footer_title.isEmpty()); }
};

void to_json(nlohmann::json& json, const MyNetworkItem& value);
void from_json(const nlohmann::json& json, MyNetworkItem& value);

} // namespace Quorbel
