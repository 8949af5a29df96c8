#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

namespace Quorbel {

// The tagging service's answer to an upload; members it lacks stay empty.
struct ClarifaiData {
    struct Tag {
        // Tag names, in the service's order.
        QStringList classes;
        QList<double> probs;
    };
    struct Result2 {
        Tag tag;
    };
    struct Result {
        Result2 result;
    };

    // "OK", "TOKEN_EXPIRED" or another code.
    QString status_code;
    QList<Result> results;
};

// Raises nlohmann::json::exception for an answer that is not an object.
void from_json(const nlohmann::json& json, ClarifaiData& value);

} // namespace Quorbel
