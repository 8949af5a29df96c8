#pragma once

#include "platform/drawing/StrokePath.h"

#include <memory>

namespace LumetraC {

class Layer;
class XUImage;

// The settings of a mask brush, and the record of its latest stroke.
//
// A MaskBrush made on these settings copies them when it is made and records
// its touches here; CopyPath then keeps that stroke in another record. A
// record with IsUndo set is replayed by a MaskBrush made on it: at the first
// touch it paints its whole stored path (the touch itself paints nothing).
class MaskBrushInfo {
public:
    float BrushWidth = 40;   // texture pixels
    float BrushHardness = 0; // width of the soft edge, texture pixels
    float BrushOpacity = 1;  // 0..1
    bool IsDraw = true;      // true paints MaskImage, false erases
    bool IsUndo = false;     // replay the stored path
    std::shared_ptr<XUImage> MaskImage;
    std::weak_ptr<Layer> ParentLayer;

    // Copies the settings and the stroke just drawn into `target`.
    void CopyPath(MaskBrushInfo& target) const;
    void CopyPath(const std::shared_ptr<MaskBrushInfo>& target) const;

    const StrokePath& Path() const { return m_path; }
    // Used by MaskBrush.
    void StartPath() { m_path.Clear(); }
    void Record(const Touch& touch) { m_path.points.push_back(touch); }
    void RecordBreak() { m_path.breaks.push_back(m_path.points.size()); }

private:
    StrokePath m_path;
};

} // namespace LumetraC
