#pragma once
// How large a working picture may be for the memory the program may use.
// Every tool that reduces its picture before processing has its own table of
// memory tiers; one size rule serves them all: the picture keeps its aspect
// and gets side x side pixels at most (or exactly, for a tool that also
// enlarges small pictures).
#include <QSize>

#include <cstdint>
#include <optional>
#include <vector>

namespace Quorbel::Editor::Effects {

struct MemoryTier {
    // The tier holds memory limits up to and including this many MiB.
    int64_t upToMiB = 0;
    int32_t side = 0;
};

struct MemoryTierTable {
    // Ascending by upToMiB.
    std::vector<MemoryTier> tiers;
    // The side above the last tier; none: pictures keep their size there.
    std::optional<int32_t> sideAbove;
    // Whether a picture smaller than side x side is enlarged to it.
    bool enlargeSmall = false;
};

class MemoryTiers {
public:
    // The effect page and the face tool: 512, 1024 and 1536 up to 185, 390
    // and 900 MiB; above 900 MiB pictures keep their size.
    static const MemoryTierTable& EffectPage();
    // The shape mask: the same tiers, 2048 above 900 MiB, and every picture
    // brought to side x side pixels, small ones enlarged.
    static const MemoryTierTable& ShapeMask();
    // The cut-out: 512 up to 390 MiB, 1024 from 391 MiB.
    static const MemoryTierTable& CutOut();

    // The program's memory limit in whole MiB (QuorbelConst::MaxMemory);
    // fails like it before the application information exists.
    static int64_t AppMemoryMiB();

    // The side of the allowed square for a memory limit, or none.
    static std::optional<int32_t> Side(const MemoryTierTable& table, int64_t memoryMiB);

    // The size to work on: none when the picture stays as it is, else the
    // new size, of the picture's aspect and side x side pixels, each side
    // computed in single precision, truncated and at least 1. Throws
    // std::invalid_argument for a picture without pixels.
    static std::optional<QSize> WorkingSize(const MemoryTierTable& table, int64_t memoryMiB, int32_t width,
                                            int32_t height);
};

}  // namespace Quorbel::Editor::Effects
