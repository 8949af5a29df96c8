#pragma once
// Templates that connect a method of the statics interface with the packed
// arguments of a StaticCall: calling the method with them, and naming the
// kinds of its parameters. The slot table holds both for every static, so a
// test can run each static through the public interface and check that the
// table's parameter list matches the method.
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "Filterwerk/EffectsWrapper.h"
#include "effects-engine/src/statics/StaticCall.h"

namespace Filterwerk {

template <class T>
constexpr char kind_letter()
{
    if constexpr (std::is_same_v<T, uint32_t>) {
        return 'u';
    } else if constexpr (std::is_same_v<T, const uint8_t*>) {
        return 'p';
    } else if constexpr (std::is_same_v<T, uint8_t*>) {
        return 'o';
    } else if constexpr (std::is_same_v<T, int32_t>) {
        return 'i';
    } else if constexpr (std::is_same_v<T, float>) {
        return 'f';
    } else {
        static_assert(std::is_same_v<T, bool>, "unexpected parameter type");
        return 'b';
    }
}

template <class... P>
int32_t call_method(IEffectsWrapperStatics& statics, int32_t (IEffectsWrapperStatics::*method)(P...),
                    const StaticCall& call)
{
    return [&]<size_t... I>(std::index_sequence<I...>) {
        return (statics.*method)(call.at<P>(static_cast<int32_t>(I))...);
    }(std::index_sequence_for<P...>{});
}

template <class... P>
std::string method_kinds(int32_t (IEffectsWrapperStatics::*)(P...))
{
    return std::string{kind_letter<P>()...};
}

template <auto Method>
int32_t call_through(IEffectsWrapperStatics& statics, const StaticCall& call)
{
    return call_method(statics, Method, call);
}

template <auto Method>
std::string signature_kinds()
{
    return method_kinds(Method);
}

}  // namespace Filterwerk
