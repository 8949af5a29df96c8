#pragma once

#include "composition/draw/brush/DrawBrush.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace Quorbel::Draw::Brush {

// The drawing page's brush catalogue: thirteen stamp brushes, each with
// committed and edited values.
class BrushController {
public:
    // Fills the catalogue.
    BrushController();

    static inline const QStringList BrushButtonNamesList = {"1ext", "2", "3", "4",  "5",  "6", "7",
                                                            "8",    "9", "10", "11", "12", "13"};

    // Fills the catalogue once; later calls keep it as it is, so a second call
    // cannot double the chooser's list.
    void CreateBrushes();
    // Every brush's edits become its committed values.
    void CommitTempValues();
    // Every brush's edits are dropped.
    void LoadDefaultValues();

    const std::vector<std::shared_ptr<DrawBrush>>& BrushList() const { return m_brushes; }

private:
    std::vector<std::shared_ptr<DrawBrush>> m_brushes;
};

} // namespace Quorbel::Draw::Brush
