#pragma once
// The arguments of one call of a static, in interface order: a byte array is
// two entries (length, then pointer). The statics interface packs its
// arguments into a StaticCall and runs the slot's entry of the slot table on
// it, so that one table drives every static.
#include <array>
#include <cstdint>
#include <variant>

#include "effects-engine/primitives/Interrupt.h"

namespace Filterwerk {

using StaticArg = std::variant<uint32_t, int32_t, float, bool, const uint8_t*, uint8_t*>;

class StaticCall {
public:
    static constexpr int32_t kCapacity = 24;
    // Entries 0..7 of a static with the common six parameters.
    static constexpr int32_t kSrcLength = 0, kSrc = 1, kSrcWidth = 2, kSrcHeight = 3;
    static constexpr int32_t kDstLength = 4, kDst = 5, kDstWidth = 6, kDstHeight = 7;
    static constexpr int32_t kFirstParam = 8;

    void push(StaticArg arg) { args_[size_++] = arg; }
    int32_t size() const { return size_; }
    StaticArg& operator[](int32_t i) { return args_[i]; }
    const StaticArg& operator[](int32_t i) const { return args_[i]; }

    // Entry i; std::bad_variant_access when it has another type.
    template <class T>
    T at(int32_t i) const
    {
        return std::get<T>(args_[i]);
    }
    // Parameter k after the common six.
    template <class T>
    T param(int32_t k) const
    {
        return at<T>(kFirstParam + k);
    }

    // Set by the dispatcher from the slot's interrupt column.
    InterruptFlag interrupt = nullptr;

private:
    std::array<StaticArg, kCapacity> args_{};
    int32_t size_ = 0;
};

}  // namespace Filterwerk
