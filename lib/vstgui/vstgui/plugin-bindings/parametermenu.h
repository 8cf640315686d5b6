#pragma once

#include "../lib/cbuttonstate.h"
#include "../lib/crect.h"
#include "pluginterfaces/vst/vsttypes.h"

#include <functional>
#include <string>
#include <vector>

namespace VSTGUI {

class VST3Editor;

/** One item the editor adds to a parameter's menu. */
struct ParameterMenuItem
{
	std::string title;
	std::function<void ()> action;
};

/** Pops up the menu of parameter `tag` for a right click at `where` (frame coordinates) in
    `editor`: the host's own menu for the parameter (IComponentHandler3::createContextMenu, e.g.
    automation and MIDI learn) with `items` added, or, where the host offers none, the editor's
    own menu of `items`. The host's menu holds what it needs, the editor too (its items may
    run after the editor closed), and releases it when it goes; the editor's own menu lives
    in its frame and goes with it. */
void popupParameterMenu (VST3Editor& editor, Steinberg::Vst::ParamID tag, const CPoint& where,
                         const CButtonState& buttons, std::vector<ParameterMenuItem> items);

} // namespace VSTGUI
