#pragma once

#include "resources/DetailArgs.h"
#include "platform/drawing/BlendModes.h"

#include <QPointF>

#include <QCoro/QCoroTask>

#include <memory>
#include <vector>

namespace LumetraC {
class DrawEngine;
class DrawingContext;
class Layer;
} // namespace LumetraC

namespace Quorbel::Editor {

// One lens flare as the pages that place it see it: a chain of components,
// each drawn by an engine layer of its own, strung along the axis from the
// light source to a destination point. The effects implement it; the add
// page and the lens-flare page only move, restyle, hit-test and reorder it.
// Every setter stores its value and lays all layers out again.
class ILensFlare {
public:
    virtual ~ILensFlare() = default;

    // Size factor of every component's texture.
    virtual float Scale() const = 0;
    virtual void set_Scale(float value) = 0;
    virtual LumetraC::BlendModes BlendMode() const = 0;
    virtual void set_BlendMode(LumetraC::BlendModes value) = 0;
    // The light source and the far end of the axis, in picture pixels.
    virtual QPointF SourcePoint() const = 0;
    virtual void set_SourcePoint(QPointF value) = 0;
    virtual QPointF DestiantionPoint() const = 0;
    virtual void set_DestiantionPoint(QPointF value) = 0;
    // Degrees; turns only the components marked rotatable.
    virtual double Rotation() const = 0;
    virtual void set_Rotation(double value) = 0;
    virtual double Opacity() const = 0;
    virtual void set_Opacity(double value) = 0;
    virtual double Hue() const = 0;
    virtual void set_Hue(double value) = 0;

    // How many component layers are loaded.
    virtual double FlaresCount() const = 0;
    // The component layers, in component order; the host adds them to its
    // engine (Load adds none).
    virtual const std::vector<std::shared_ptr<LumetraC::Layer>>& Lenses() const = 0;

    // Places every layer from the current fields.
    virtual void Update() = 0;
    // Creates the component layers for context, one after the other; a
    // component that does not parse or decode fails the task, the layers
    // made before it staying.
    virtual QCoro::Task<void> Load(std::shared_ptr<LumetraC::DrawingContext> context) = 0;
    // Whether (x, y), in picture pixels, lies strictly inside a layer.
    virtual bool ContainsTouch(double x, double y) const = 0;
    // The centre of the first component; the source point while there is none.
    virtual QPointF SingleLensFlareCenter() const = 0;
    // Puts the flare's layers on top of engine in their own order, adding
    // any the engine does not hold yet.
    virtual void BringToFront(LumetraC::DrawEngine& engine) = 0;
};

// Turns what the lens-flare chooser answered into a flare, not loaded yet.
// The effects implement it and the program installs it; until one is
// installed no page offers flares.
class ILensFlareSource {
public:
    virtual ~ILensFlareSource() = default;

    // Reads the definition and the component files of the chosen flare;
    // fails when the package or one of its entries cannot be read.
    virtual QCoro::Task<std::shared_ptr<ILensFlare>> FromChooserResultAsync(Resources::DetailArgsPtr result) = 0;

    static ILensFlareSource* Current() { return s_current; }
    // The source stays owned by the caller; null removes it.
    static void SetCurrent(ILensFlareSource* source) { s_current = source; }

private:
    static inline ILensFlareSource* s_current = nullptr;
};

} // namespace Quorbel::Editor
