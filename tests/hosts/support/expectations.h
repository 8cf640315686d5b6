// What the plug-in shows and holds for a set of parameter values, made by the
// build's own tools without a host: the editor as velune-snapshot draws it,
// and the component state of the plug-in that a host gave the values as Qtractor gives
// them.
// A host that restored the values must show and hold the same.
#pragma once

#include "qtractorsession.h"
#include "support/imagecompare.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velune {
namespace testing {

/** The editor at 100 % with `values`, drawn by velune-snapshot into `pngFile`; an empty
    picture (and the tool's output in `error`) when that fails. */
VeluneTest::Picture editorPicture (const PlainValues& values, const std::string& pngFile, std::string& error);

/** The 124-byte component state the plug-in holds once given `values` as Qtractor gives
    them (qtractorValue; the others at their defaults): the LV2 plug-in activated with them
    in its ports, the CLAP plug-in with them as value events. */
std::vector<uint8_t> componentStateFor (const PluginUnderTest& plugin, const PlainValues& values);

} // namespace testing
} // namespace velune
