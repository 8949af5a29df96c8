#pragma once
// The middle of retro's chain, after its radial gradient: the first
// selective colour and the lighter of it and the picture, the greens'
// selective colour, the cool matrix with each channel's floor, and the
// reds' selective colour. Each selective colour's classes depend on the
// stage before, so the stages cannot be folded into tables. The wide build
// runs all of them on 64 pixels a step as byte planes where the processor
// has AVX-512 VBMI (the classes on bytes, each class's shift a byte-table
// look-up, two classes to a multiply-add of byte pairs), else on 32 pixels
// a step in 16-bit lanes with the adjustments computed from constants; both
// give the plain build's bytes (a test compares them on every colour).
#include <cstdint>

#include "effects-engine/src/blend/RadialGradient.h"
#include "effects-engine/src/retro/RetroClosing.h"
#include "effects-engine/src/retro/RetroOpening.h"
#include "effects-engine/src/lanes/PixelOrder.h"
#include "effects-engine/src/lanes/RowBuild.h"
#include "effects-engine/src/tone/ToneCurves.h"
#include "effects-engine/src/lanes/WideRows.h"

namespace Filterwerk {

class RetroSelectiveChain {
public:
    RetroSelectiveChain();
    // The chain over n pixels (at most kPieceWidth of WideRows.h) in place,
    // alpha kept, in the given build; in the wide one on byte planes where
    // the processor has AVX-512 VBMI too, unless planes is false; in the
    // plain one in 16-bit lanes where isa_available(InstructionSet::avx2)
    // (all give the same bytes).
    void piece(uint8_t* pixels, int32_t n, RowBuild build, bool planes = true) const;
    // The chain's passes one after another, whatever the processor (tests
    // compare the lane forms with it).
    void plain_piece(uint8_t* pixels, int32_t n) const;
    // Retro's whole piece on byte planes: the opening (RetroOpening.h), the
    // radial gradient's soft light (RadialGradient::blend_piece with
    // GradientBlend::SoftLight), the chain and the closing (RetroClosing.h),
    // over the whole steps of n from in to out (the same pixels, or pieces
    // that do not overlap), split into planes once for all of them: of 64
    // pixels in the wide build where the processor has AVX-512 VBMI, of 32
    // in the plain one where isa_available(InstructionSet::avx2) (the soft
    // light and the chain in 16-bit lanes there); returns how many pixels it
    // did (0 elsewhere), the caller does the rest. Alpha is in's. Pixels in
    // the caller's order (PixelOrder.h) are taken as they are by the AVX2
    // steps alone; elsewhere it does none of them.
    struct Stages {
        const RetroOpeningTables& opening;
        // The gradient's prepared row's bytes from the piece's first pixel.
        RadialGradient::RowBytes gradient;
        const RetroClosingTables& closing;
    };
    int32_t retro_planes(const uint8_t* in, uint8_t* out, int32_t n, const Stages& stages, RowBuild build,
                         PixelOrder order = PixelOrder::engine) const;

private:
    SelectiveColour lift_, greens_, reds_;
    // The floors after the cool matrix, each of one channel's byte.
    alignas(64) uint8_t floors_[3][256];
};

}  // namespace Filterwerk
