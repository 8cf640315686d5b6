// PlugEnvelopeController: drives the editor's envelope display, the picture of the swell that
// the current settings give a single impulse. On every sync of the editor it reads the edit
// controller's parameter values, as the knobs do, so it follows the user, automation and
// loaded states alike: a change of Predelay, Rvb Time, Diffusion or LPCut renders the impulse
// again through a private engine (at most once a sync, on the editor's thread), Level and Mix
// move the picture by the gains they give the wet signal, and Bypass greys it.
#pragma once

#include "plugimpulseenvelope.h"

#include "public.sdk/source/vst/vsteditcontroller.h"
#include "vstgui/lib/cenvelopedisplay.h"
#include "vstgui/plugin-bindings/vst3editor.h"
#include "vstgui/uidescription/heldview.h"
#include "vstgui/uidescription/icontroller.h"

#include <vector>

namespace Steinberg {
namespace Vst {

class PlugEnvelopeController : public VSTGUI::IController, public VSTGUI::IEditorSyncListener
{
public:
	/** The display's scale, in dB relative to the impulse's energy. */
	static constexpr double kFloorDecibels = -60.0;
	static constexpr double kTopDecibels = 0.0;

	/** Follows the parameters of `controller` on every sync of `editor` (none without one). */
	PlugEnvelopeController (EditController& controller, VSTGUI::VST3Editor* editor);
	~PlugEnvelopeController () override;

	//--- IController ------------------------------------------------------------
	void valueChanged (VSTGUI::CControl* /*control*/) override {}
	/** Takes the (last) envelope display of its scope and gives it its scale. */
	VSTGUI::CView* verifyView (VSTGUI::CView* view, const VSTGUI::UIAttributes& attributes,
	                           const VSTGUI::IUIDescription* description) override;

	//--- IEditorSyncListener ----------------------------------------------------
	void editorSynced (VSTGUI::VST3Editor* editor) override;

	/** How often the impulse has been rendered. */
	int32 getRenderCount () const { return renderCount; }

private:
	PlugParamBlock currentValues () const;
	/** What Level and Mix do to the wet signal, in dB. */
	double wetGainDecibels (const PlugParamBlock& values) const;
	void follow ();

	EditController& controller;
	VSTGUI::VST3Editor* editor;
	VSTGUI::HeldView<VSTGUI::CEnvelopeDisplay> display;
	PlugImpulseEnvelope envelope;
	PlugParamBlock renderedValues;
	bool rendered {false};
	std::vector<double> levels;
	int32 renderCount {0};
};

} // namespace Vst
} // namespace Steinberg
