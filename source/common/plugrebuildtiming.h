// Timing of the wet path's rebuild after a change of Predelay or Rvb Time
// (and after every activation): it fades out, stays silent, is rebuilt and
// fades in again. Tools that want the full wet sound from their first frame
// let this much time pass.
#pragma once

namespace Steinberg {
namespace Vst {

constexpr double kRebuildFadeOutMs = 150.0;
constexpr double kRebuildHoldMs = 250.0;
constexpr double kRebuildFadeInMs = 50.0;
constexpr double kRebuildCycleMs = kRebuildFadeOutMs + kRebuildHoldMs + kRebuildFadeInMs;
/** The cycle with 1 ms to spare: after this much time from the start of a rebuild (or an
    activation) the wet path sounds fully again. */
constexpr double kRebuildSettledMs = kRebuildCycleMs + 1.0;

} // namespace Vst
} // namespace Steinberg
