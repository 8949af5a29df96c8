#pragma once

#include <QPointF>

#include <array>

class QGraphicsItem;
class QGraphicsRectItem;

namespace Quorbel::Editor {

class ILensFlare;
class SpriteHandle;

// The handles of one lens flare, as both hosts of a flare show them: the
// source group on the light source (the source handle, the scale cursor
// below it and, for a flare of one component, the rotation handle beside it)
// and the destination handle at the far end. The items belong to parent.
struct FlareHandles {
    explicit FlareHandles(QGraphicsItem* parent);

    // Which handles flare takes: the source group always, the destination
    // handle for several components, the rotation handle for one. None hides
    // the source group and the destination; the rotation handle keeps its
    // state.
    void ShowFor(const ILensFlare* flare);
    // Centres the source group and the destination handle on these points of
    // the parent.
    void Place(QPointF source, QPointF destination);
    void SetOpacity(double opacity);
    std::array<SpriteHandle*, 4> All() const { return {source, cursor, rotate, destination}; }

    static constexpr QPointF CursorOffset{0, 40};
    static constexpr QPointF RotateOffset{48, 0};

    QGraphicsRectItem* sourceGroup;
    SpriteHandle* source;
    SpriteHandle* cursor;
    SpriteHandle* rotate;
    SpriteHandle* destination;
};

} // namespace Quorbel::Editor
