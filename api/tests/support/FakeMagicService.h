#pragma once

// The routes of a local stand-in for the online effects service, on a second
// FakeCommunityService instance:
//   POST /photos/<sid>              {"status":"success","code":0}
//   POST /effects/<name>/<sid>      {"status":"success","data":{"url":".../results/<name>.png"}}
//   GET  /results/<name>.png        the PNG of ResultImage(name, ResultSize)
// A test replaces a route (Route or RoutePrefix again) for error answers.

#include "api/tests/support/FakeCommunityService.h"

#include <QImage>
#include <QSize>

#include <memory>

namespace Quorbel::Testing {

struct FakeMagicService {
    static inline const QString PhotosPrefix = QStringLiteral("/photos/");
    static inline const QString EffectsPrefix = QStringLiteral("/effects/");
    static inline const QString ResultsPrefix = QStringLiteral("/results/");

    // The size of every result image; changeable while the service runs.
    std::shared_ptr<QSize> ResultSize = std::make_shared<QSize>(64, 64);

    // Registers the routes on service.
    void AddRoutes(FakeCommunityService& service) const;

    // The result image of an effect: a diagonal ramp whose colours depend on
    // the effect's name, so that two effects never look alike.
    static QImage ResultImage(const QString& name, const QSize& size);
};

} // namespace Quorbel::Testing
