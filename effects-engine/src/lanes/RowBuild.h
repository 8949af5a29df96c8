#pragma once
// Which build of the grades' own row passes runs: the plain one (AVX2 and
// default clones) or the x86-64-v4 one (AVX-512 F, BW, CD, DQ, VL), chosen at
// run time; both give the same bytes.

namespace Filterwerk {

enum class RowBuild { plain, wide };

// wide where the processor has x86-64-v4, else plain.
RowBuild best_row_build();

}  // namespace Filterwerk
