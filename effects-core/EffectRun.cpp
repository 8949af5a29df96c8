/*
 * Checks the inputs of one effect run and makes its resize and pencil calls to the engine. The
 * constructor settles the pixel size and requires both buffers to match it; the accessors then
 * refuse a parameter the set lacks. CallStrokes chains three stages over shared planes and stops
 * between them when the run is interrupted. Lengths pass through Length and result codes through
 * Check, so an oversized buffer or an engine failure surfaces as an exception.
 */
#include "effects-core/EffectRun.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

namespace Quorbel {

namespace {

template <class T>
const T& Element(const Parametrs::Array<T>& values, std::size_t k, const char* what)
{
    // An absent array and one that is too short fail alike: with two sliders, k = 2 throws and the
    // message ends in "slider 2".
    if (!values || k >= values->size()) {
        throw std::out_of_range(std::string("the effect's parameters have no ") + what + " " + std::to_string(k));
    }
    return (*values)[k];
}

void CheckBuffer(std::size_t length, int32_t width, int32_t height, const char* which)
{
    if (width < 0 || height < 0) {
        throw std::invalid_argument("an effect cannot run on a picture of negative size");
    }
    // The width is widened to 64 bits before multiplying: 40000 x 30000 x 4 is 4,800,000,000,
    // which 32 bits cannot hold. A width or height of zero expects an empty buffer and passes.
    const uint64_t expected = uint64_t{static_cast<uint32_t>(width)} * static_cast<uint32_t>(height) * 4;
    if (length != expected) {
        throw std::invalid_argument(std::string("the effect's ") + which + " holds " + std::to_string(length)
                                    + " bytes, not the " + std::to_string(expected) + " of its picture");
    }
}

}  // namespace

// The engine, the buffers and param are held by reference or span, so they must outlive the run. A
// size of 640.9 x 480.2 becomes 640 x 480, and each buffer must then hold 1,228,800 bytes.
EffectRun::EffectRun(Statics& engine, double sizeX, double sizeY, std::span<const uint8_t> src,
                     std::span<uint8_t> dst, Parametrs& param, bool interruptable, int32_t instanceID)
    : engine(engine),
      sizeX(sizeX),
      sizeY(sizeY),
      W(t(sizeX)),
      H(t(sizeY)),
      src(src),
      dst(dst),
      param(param),
      interruptable(interruptable),
      instanceID(instanceID)
{
    CheckBuffer(src.size(), W, H, "source");
    CheckBuffer(dst.size(), W, H, "destination");
}

float EffectRun::S(std::size_t k) const
{
    return Element(param.defaultValue, k, "slider");
}

int32_t EffectRun::R(std::size_t k) const
{
    return Element(param.btnValues, k, "radio group");
}

int32_t EffectRun::C(std::size_t k) const
{
    return Element(param.colorBtns, k, "colour");
}

float& EffectRun::SliderRef(std::size_t k)
{
    // Called for its bounds check alone; the reference returned below is the writable one.
    Element(param.defaultValue, k, "slider");
    return (*param.defaultValue)[k];
}

EffectRun::Overlay EffectRun::OverlayAt(std::size_t i) const
{
    // The pixel, width and height lists run in parallel, so each must reach i. The overlay
    // returned borrows its pixels from param and is valid only while param keeps them.
    if (i >= param.picselsWB.size() || i >= param.picselsWBWidth.size() || i >= param.picselsWBHight.size()
        || !param.picselsWB[i]) {
        throw std::out_of_range("the effect's parameters have no overlay " + std::to_string(i));
    }
    const auto& pixels = *param.picselsWB[i];
    return {Length(pixels), pixels.data(), param.picselsWBWidth[i], param.picselsWBHight[i]};
}

void EffectRun::CallStrokes(const char* name, float amount, float length, float details, int32_t fade)
{
    const std::optional<EffectFootprint> footprint = RowBands(name, amount, length, details, fade);
    if (!footprint) {
        CallOn(name, src, &Statics::effect_pencil, amount, length, details, fade);
        return;
    }
    // The planes between the stages, in four-byte cells: each row of the
    // field and of the strokes holds 2 W + 2 of them. Every cell is written
    // before it is read.
    const int32_t fieldCells = 2 * W + 2, strokeCells = fieldCells;
    const std::size_t fieldRow = std::size_t{static_cast<uint32_t>(fieldCells)} * 4;
    const std::size_t strokeRow = std::size_t{static_cast<uint32_t>(strokeCells)} * 4;
    const std::size_t rows = static_cast<uint32_t>(H);
    const auto fieldPlane = std::make_unique_for_overwrite<uint8_t[]>(fieldRow * rows);
    const auto strokePlane = std::make_unique_for_overwrite<uint8_t[]>(strokeRow * rows);
    const std::span<uint8_t> field(fieldPlane.get(), fieldRow * rows);
    const std::span<uint8_t> strokes(strokePlane.get(), strokeRow * rows);
    // A stage cut short leaves its plane partly written: the run stops
    // there, its destination partly processed as one interrupted call's.
    const auto interrupted = [&] { return interruptable && engine.isInterrupted(instanceID); };
    // The part of a plane that one band writes. For W = 100 a row is 202 cells or 808 bytes, so a
    // band of 5 rows from row 10 gets 4,040 bytes from offset 8,080.
    const auto rowsOf = [](std::span<uint8_t> plane, std::size_t rowBytes, const EffectBands::Band& band) {
        return plane.subspan(rowBytes * static_cast<uint32_t>(band.first), rowBytes * static_cast<uint32_t>(band.rows));
    };
    // This stage and the next write into their planes and leave band.dst alone; Run serves them
    // for the split into bands.
    Check(name, EffectBands::Run(W, H, *footprint, src, dst, [&](const EffectBands::Band& band) {
              const std::span<uint8_t> out = rowsOf(field, fieldRow, band);
              return Platform::Invoke(&engine, &Statics::effect_pencil_field, Length(band.src), band.src.data(), W, H,
                                      Length(out), out.data(), fieldCells, band.rows, band.first, interruptable,
                                      instanceID);
          }));
    if (interrupted()) {
        return;
    }
    // Each band reads the whole field, not its own slice, so the field stage has to be complete
    // for all bands before this one starts.
    Check(name, EffectBands::Run(W, H, *footprint, src, dst, [&](const EffectBands::Band& band) {
              const std::span<uint8_t> out = rowsOf(strokes, strokeRow, band);
              return Platform::Invoke(&engine, &Statics::effect_pencil_strokes, Length(field), field.data(),
                                      fieldCells, H, Length(out), out.data(), strokeCells, band.rows, length, details,
                                      band.first, interruptable, instanceID);
          }));
    if (interrupted()) {
        return;
    }
    // The one banded stage that writes the destination. amount and fade enter here, whereas length
    // and details have already shaped the strokes.
    Check(name, EffectBands::Run(W, H, *footprint, src, dst, [&](const EffectBands::Band& band) {
              return Platform::Invoke(&engine, &Statics::effect_pencil_rows, Length(band.src), band.src.data(), W, H,
                                      Length(band.dst), band.dst.data(), W, band.rows, Length(strokes),
                                      strokes.data(), strokeCells, H, amount, fade, band.first, interruptable,
                                      instanceID);
          }));
}

void EffectRun::Resize(std::span<const uint8_t> from, int32_t fromWidth, int32_t fromHeight, std::span<uint8_t> to,
                       int32_t toWidth, int32_t toHeight)
{
    Check("resizeImage_8888", Platform::Invoke(&engine, &Statics::resizeImage_8888, Length(from), from.data(),
                                               fromWidth, fromHeight, Length(to), to.data(), toWidth, toHeight));
}

void EffectRun::CopySourceToDestination()
{
    // Fits because the constructor has checked that both buffers have the same length.
    std::copy(src.begin(), src.end(), dst.begin());
}

uint32_t EffectRun::Length(std::span<const uint8_t> buffer)
{
    // The engine takes byte lengths in 32 bits: 32768 x 32768 pixels make 4,294,967,296 bytes, one
    // more than fits, and without this test the cast would turn that into 0.
    if (buffer.size() > std::numeric_limits<uint32_t>::max()) {
        throw std::length_error("a picture of " + std::to_string(buffer.size())
                                + " bytes is too large for the effects engine");
    }
    return static_cast<uint32_t>(buffer.size());
}

void EffectRun::Check(const char* name, int32_t code)
{
    // Only negative codes count as failures; zero and positive ones pass.
    if (code < 0) {
        throw EffectEngineError(name, code);
    }
}

}  // namespace Quorbel
