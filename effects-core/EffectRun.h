#pragma once
// One run of an effect: the engine, both pixel buffers with their size, the
// run's parameter set and the interruption settings, with checked reads of
// the parameter arrays and the engine calls every effect row makes. A value
// a row needs that the parameter set lacks fails the run with
// std::out_of_range; rows read everything before their first engine call, so
// such a run never reaches the engine.
#include "effects-core/EffectBands.h"
#include "effects-core/EffectEngineError.h"
#include "effects-core/Parametrs.h"
#include "effects-engine/include/Filterwerk/EffectsWrapper.h"
#include "platform/activation/ActivationFactory.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <tuple>
#include <type_traits>
#include <vector>

namespace Quorbel {

template <class T>
double NumberOf(T value)
{
    if constexpr (std::is_arithmetic_v<T>) {
        return static_cast<double>(value);
    } else {
        return 0.0;
    }
}

class EffectRun {
public:
    using Statics = Filterwerk::IEffectsWrapperStatics;

    // An overlay as the engine takes it: byte length, pixels, width, height.
    struct Overlay {
        uint32_t length;
        const uint8_t* pixels;
        int32_t width;
        int32_t height;
    };

    // Throws std::invalid_argument when a buffer does not hold exactly
    // W x H x 4 bytes (W and H the size truncated toward zero).
    EffectRun(Statics& engine, double sizeX, double sizeY, std::span<const uint8_t> src, std::span<uint8_t> dst,
              Parametrs& param, bool interruptable, int32_t instanceID);

    // Slider k, the selection of radio group k (from 1), colour k (0xRRGGBB).
    float S(std::size_t k) const;
    int32_t R(std::size_t k) const;
    int32_t C(std::size_t k) const;
    // Slider k itself, for the one row that writes it back.
    float& SliderRef(std::size_t k);
    Overlay OverlayAt(std::size_t i) const;

    // The effect of the whole source into the destination: the six picture
    // arguments, then args, then the interruption settings. An operation
    // that reads no more than a neighbourhood runs on bands of rows over the
    // cores (EffectBands), with the bytes of one call.
    template <class... Params, class... Args>
    void Call(const char* name, int32_t (Statics::*method)(Params...), Args... args)
    {
        CallOn(name, src, method, args...);
    }

    // An effect whose every output row is made from the whole source
    // (EffectFootprint::WholeSourceRows): one call of `method` where the
    // picture is one band, else its row form `rows` (the same arguments and
    // then the band's first row) on bands of output rows over the cores,
    // each reading the whole source.
    template <class... Params, class... RowParams, class... Args>
    void CallRows(const char* name, int32_t (Statics::*method)(Params...), int32_t (Statics::*rows)(RowParams...),
                  Args... args)
    {
        const std::optional<EffectFootprint> footprint = RowBands(name, args...);
        if (!footprint) {
            CallOn(name, src, method, args...);
            return;
        }
        Check(name, EffectBands::Run(W, H, *footprint, src, dst, [&](const EffectBands::Band& band) {
                  return Platform::Invoke(&engine, rows, Length(band.src), band.src.data(), W, H, Length(band.dst),
                                          band.dst.data(), W, band.rows, args..., band.first, interruptable,
                                          instanceID);
              }));
    }

    // As CallRows, for an effect whose rows also take the range of a plane
    // over the whole picture: where it runs on bands, the row form `levels`
    // (levelArgs, then the band's first row) writes the range over each
    // band's rows into the first pixel of a band of its own, least and
    // greatest byte first; the row form `rows` then gets args, the least of
    // those least and the greatest of those greatest, and the band's first
    // row.
    template <class... Params, class... LevelParams, class... LevelArgs, class... RowParams, class... Args>
    void CallRowsWithLevels(const char* name, int32_t (Statics::*method)(Params...),
                            int32_t (Statics::*levels)(LevelParams...), std::tuple<LevelArgs...> levelArgs,
                            int32_t (Statics::*rows)(RowParams...), Args... args)
    {
        const std::optional<EffectFootprint> footprint = RowBands(name, args...);
        if (!footprint) {
            CallOn(name, src, method, args...);
            return;
        }
        // The levels write a pixel of each band: the rest of their
        // destination is never touched, so it is never filled either.
        const auto scratch = std::make_unique_for_overwrite<uint8_t[]>(src.size());
        std::mutex merge;
        int32_t low = 255, high = 0;
        Check(name, EffectBands::Run(W, H, *footprint, src, std::span<uint8_t>(scratch.get(), src.size()),
                                     [&](const EffectBands::Band& band) {
                                         const int32_t code = std::apply(
                                             [&](auto... given) {
                                                 return Platform::Invoke(&engine, levels, Length(band.src),
                                                                         band.src.data(), W, H, Length(band.dst),
                                                                         band.dst.data(), W, band.rows, given...,
                                                                         band.first, interruptable, instanceID);
                                             },
                                             levelArgs);
                                         if (code == 0) {
                                             const std::lock_guard lock(merge);
                                             low = std::min<int32_t>(low, band.dst[0]);
                                             high = std::max<int32_t>(high, band.dst[1]);
                                         }
                                         return code;
                                     }));
        Check(name, EffectBands::Run(W, H, *footprint, src, dst, [&](const EffectBands::Band& band) {
                  return Platform::Invoke(&engine, rows, Length(band.src), band.src.data(), W, H, Length(band.dst),
                                          band.dst.data(), W, band.rows, args..., low, high, band.first,
                                          interruptable, instanceID);
              }));
    }

    // As CallRows, for an effect whose rows take a plane made once from the
    // whole picture: one call of `method` with args where the picture is one
    // band or the plane is empty; else `plane` (planeArgs) writes the plane,
    // planeWidth x planeHeight elements of four bytes, from the whole source,
    // and the row form `rows` gets rowArgs, the plane (length, pointer,
    // width, height) and the band's first row on bands of output rows.
    template <class... Params, class... Args, class... PlaneParams, class... PlaneArgs, class... RowParams,
              class... RowArgs>
    void CallRowsWithPlane(const char* name, int32_t (Statics::*method)(Params...), std::tuple<Args...> args,
                           int32_t (Statics::*plane)(PlaneParams...), std::tuple<PlaneArgs...> planeArgs,
                           int32_t planeWidth, int32_t planeHeight, int32_t (Statics::*rows)(RowParams...),
                           std::tuple<RowArgs...> rowArgs)
    {
        const std::optional<EffectFootprint> footprint =
            std::apply([&](auto... given) { return RowBands(name, given...); }, args);
        if (!footprint || planeWidth <= 0 || planeHeight <= 0) {
            std::apply([&](auto... given) { CallOn(name, src, method, given...); }, args);
            return;
        }
        std::vector<uint8_t> bytes(std::size_t(planeWidth) * std::size_t(planeHeight) * 4);
        Check(name, std::apply(
                        [&](auto... given) {
                            return Platform::Invoke(&engine, plane, Length(src), src.data(), W, H, Length(bytes),
                                                    bytes.data(), planeWidth, planeHeight, given..., interruptable,
                                                    instanceID);
                        },
                        planeArgs));
        const std::span<const uint8_t> planeBytes(bytes);
        Check(name, EffectBands::Run(W, H, *footprint, src, dst, [&](const EffectBands::Band& band) {
                  return std::apply(
                      [&](auto... given) {
                          return Platform::Invoke(&engine, rows, Length(band.src), band.src.data(), W, H,
                                                  Length(band.dst), band.dst.data(), W, band.rows, given...,
                                                  Length(planeBytes), planeBytes.data(), planeWidth, planeHeight,
                                                  band.first, interruptable, instanceID);
                      },
                      rowArgs);
              }));
    }

    // The pencil (effect_pencil, EffectFootprint::WholeSourceRows): one call
    // where the picture is one band, else its three row forms on bands of
    // rows in turn, each stage over the whole picture before the next: the
    // field, whose rows' sums the strokes divide it by; the strokes, each
    // row with the farthest row its strokes reach; and the output rows, each
    // band darkened by every stroke that crosses it.
    void CallStrokes(const char* name, float amount, float length, float details, int32_t fade);

    // The footprint of `name` with args where it runs on bands of output
    // rows (more than one band), else none.
    template <class... Args>
    std::optional<EffectFootprint> RowBands(const char* name, Args... args) const
    {
        const auto [numbers, count] = Numbers(args...);
        const EffectFootprint footprint =
            EffectFootprint::Of(name, W, H, std::span<const double>(numbers.data(), count));
        if (footprint.kind != EffectFootprint::Kind::WholeSourceRows || EffectBands::BandCount(W, H, footprint) <= 1) {
            return std::nullopt;
        }
        return footprint;
    }

    // A second effect on the first one's result, in place.
    template <class... Params, class... Args>
    void CallOnResult(const char* name, int32_t (Statics::*method)(Params...), Args... args)
    {
        CallOn(name, dst, method, args...);
    }

    // An effect between two buffers of its own size (a reduced copy).
    template <class... Params, class... Args>
    void CallBetween(const char* name, int32_t (Statics::*method)(Params...), std::span<const uint8_t> from,
                     std::span<uint8_t> to, int32_t width, int32_t height, Args... args)
    {
        Check(name, Platform::Invoke(&engine, method, Length(from), from.data(), width, height, Length(to), to.data(),
                                     width, height, args..., interruptable, instanceID));
    }

    // Resamples from (fromWidth x fromHeight) into to (toWidth x toHeight).
    void Resize(std::span<const uint8_t> from, int32_t fromWidth, int32_t fromHeight, std::span<uint8_t> to,
                int32_t toWidth, int32_t toHeight);

    void CopySourceToDestination();

    static uint32_t Length(std::span<const uint8_t> buffer);
    static void Check(const char* name, int32_t code);

    // The numeric arguments, which the footprint of an operation may depend on.
    template <class... Args>
    static auto Numbers(Args... args)
    {
        std::array<double, sizeof...(Args)> numbers{};
        std::size_t n = 0;
        ((std::is_arithmetic_v<Args> ? void(numbers[n++] = NumberOf(args)) : void()), ...);
        return std::pair{numbers, n};
    }

    template <class... Params, class... Args>
    void CallOn(const char* name, std::span<const uint8_t> from, int32_t (Statics::*method)(Params...),
                Args... args)
    {
        const auto [numbers, count] = Numbers(args...);
        EffectFootprint footprint = EffectFootprint::Of(name, W, H, std::span<const double>(numbers.data(), count));
        // Bands of output rows need the row form (CallRows): one call here.
        if (footprint.kind == EffectFootprint::Kind::WholeSourceRows) {
            footprint = EffectFootprint::WholePicture();
        }
        Check(name, EffectBands::Run(W, H, footprint, from, dst, [&](const EffectBands::Band& band) {
                  return Platform::Invoke(&engine, method, Length(band.src), band.src.data(), W, band.rows,
                                          Length(band.dst), band.dst.data(), W, band.rows, args..., interruptable,
                                          instanceID);
              }));
    }

    Statics& engine;
    // The size before truncation, which a few rows read.
    const double sizeX;
    const double sizeY;
    const int32_t W;
    const int32_t H;
    const std::span<const uint8_t> src;
    const std::span<uint8_t> dst;
    Parametrs& param;
    const bool interruptable;
    const int32_t instanceID;
};

// Truncation toward zero, as every integer argument of the rows is taken.
inline int32_t t(double v)
{
    return static_cast<int32_t>(v);
}

}  // namespace Quorbel
