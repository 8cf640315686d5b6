// Parameter events between the CLAP host and the VST 3 processor. The host's value events
// become the points of a block's parameter changes at their frames, exactly as a VST 3
// host hands changes to the processor with sample offsets; the editor's edits become the
// plug-in's output events.
#pragma once

#include "clapabi.h"
#include "editqueue.h"
#include "parametervalues.h"

#include "parameterchanges.h"

namespace velune {
namespace clapadapter {

/** A value for parameter `id` as the host sent it, made what the processor takes, with the
    checks the VST 3 controller applies: false for an unknown parameter or a NaN (the
    parameter keeps its value), otherwise limited to 0..1; Bypass is stepped, so its value
    is truncated to 0 or 1 as the format defines. */
bool hostValueToNormalized (clap::Id id, double value, ParamValue& normalized);

/** The parameter value events of a block of `frames` (0 for a flush) as points of
    `changes`, each at its frame (frames beyond the block at its last one). Their values
    become the host's `values`. Answers the number of events taken. */
int takeParameterEvents (const clap::InputEvents* events, uint32_t frames,
                         velune::hostkit::ParameterChanges& changes, ParameterValues& values);

/** The values the editor set since the last block, as points at the block's start. */
void takeEditorValues (ParameterValues& values, velune::hostkit::ParameterChanges& changes);

/** The editor's queued edits as output events at the block's start: gesture begin and end,
    and parameter values. */
void sendEditorEdits (EditQueue& edits, const clap::OutputEvents* events);

} // namespace clapadapter
} // namespace velune
