// The plug-in's objects as the CLAP format calls them: its function table and those of
// its extensions, over ClapPlugin. Nothing is thrown across them (running out of memory
// answers as a failed call), and a call the format reserves for the main thread that the
// host's thread-check places on another thread is refused and reported to the host's log.
#pragma once

#include "clapabi.h"

namespace velune {
namespace clapadapter {

/** A new instance of the plug-in for `host`; null when out of memory. */
const clap::Plugin* createPlugin (const clap::Host& host);

} // namespace clapadapter
} // namespace velune
