#include "plugenvelopecontroller.h"

#include "plugparams.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace Steinberg {
namespace Vst {

namespace {

bool sameShape (const PlugParamBlock& a, const PlugParamBlock& b)
{
	for (ParamID tag = 0; tag < kNumPlugParams; ++tag)
		if (PlugImpulseEnvelope::shapes (tag) && paramValue (a, tag) != paramValue (b, tag))
			return false;
	return true;
}

} // namespace

PlugEnvelopeController::PlugEnvelopeController (EditController& controller,
                                                VSTGUI::VST3Editor* editor)
: controller (controller), editor (editor)
{
	if (editor)
		editor->registerSyncListener (this);
}

PlugEnvelopeController::~PlugEnvelopeController ()
{
	if (editor)
		editor->unregisterSyncListener (this);
}

VSTGUI::CView* PlugEnvelopeController::verifyView (VSTGUI::CView* view,
                                                   const VSTGUI::UIAttributes& /*attributes*/,
                                                   const VSTGUI::IUIDescription* /*description*/)
{
	if (display.take (view))
	{
		display->setTimeRange (PlugImpulseEnvelope::kSpanSeconds);
		display->setLevelRange (kFloorDecibels, kTopDecibels);
		rendered = false;
	}
	return view;
}

void PlugEnvelopeController::editorSynced (VSTGUI::VST3Editor* /*editor*/)
{
	// Runs from the host's run loop: nothing may be thrown from here. Without memory for a
	// render the picture stays as it was.
	try
	{
		follow ();
	}
	catch (const std::bad_alloc&)
	{
	}
}

void PlugEnvelopeController::follow ()
{
	if (!display)
		return;
	const PlugParamBlock values = currentValues ();
	if (!rendered || !sameShape (values, renderedValues))
	{
		if (envelope.render (values, levels))
		{
			display->setLevels (levels, PlugImpulseEnvelope::kWindowSeconds);
			++renderCount;
		}
		// A failed render is not tried again until the settings change.
		renderedValues = values;
		rendered = true;
	}
	display->setLevelOffset (wetGainDecibels (values));
	display->setActive (!values.bypass);
}

PlugParamBlock PlugEnvelopeController::currentValues () const
{
	PlugParamBlock values;
	for (ParamID tag = 0; tag < kNumPlugParams; ++tag)
		setParamValue (values, tag, controller.getParamNormalized (tag));
	return values;
}

double PlugEnvelopeController::wetGainDecibels (const PlugParamBlock& values) const
{
	// The engine scales the wet signal by the normalized Mix and by Level in dB; no wet
	// signal at all is minus infinity, below any scale.
	const double levelDecibels = controller.normalizedParamToPlain (kLevelId, values.levelNorm);
	const double wetGain = std::clamp (values.mixNorm, 0.0, 1.0);
	return levelDecibels + 20.0 * std::log10 (wetGain);
}

} // namespace Vst
} // namespace Steinberg
