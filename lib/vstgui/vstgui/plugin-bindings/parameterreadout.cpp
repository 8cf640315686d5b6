#include "parameterreadout.h"

#include "../lib/controls/cknob.h"
#include "base/source/fstring.h"
#include "public.sdk/source/vst/vsteditcontroller.h"

#include <vector>

namespace VSTGUI {

namespace {

std::string parameterTitle (Steinberg::Vst::EditController* controller, int32_t tag)
{
	auto parameter = controller->getParameterObject (static_cast<Steinberg::Vst::ParamID> (tag));
	if (!parameter)
		return {};
	Steinberg::String title (parameter->getInfo ().title);
	title.toMultiByte (Steinberg::kCP_Utf8);
	return title.text8 ();
}

} // namespace

ParameterReadout::ParameterReadout (const ParameterBinding& binding,
                                    Steinberg::Vst::EditController* controller)
: binding (binding), controller (controller)
{
}

ParameterReadout::~ParameterReadout () noexcept
{
	detach ();
}

void ParameterReadout::attach (CFrame& newFrame, const GenericOptionMenuTheme& theme)
{
	detach ();
	auto view = new CReadoutView (theme);
	// the frame owns the box from here, also when adding it runs out of memory
	newFrame.addView (view);
	box = view;
	frame = &newFrame;
	frame->registerMouseObserver (this);
}

void ParameterReadout::detach ()
{
	if (frame)
	{
		frame->unregisterMouseObserver (this);
		frame->removeView (box);
	}
	frame = nullptr;
	box = nullptr;
	hovered = nullptr;
	shownFor = nullptr;
}

const UTF8String& ParameterReadout::getText () const
{
	static const UTF8String none;
	return box ? box->getText () : none;
}

CKnob* ParameterReadout::turnedKnob () const
{
	std::vector<CKnob*> knobs;
	frame->getChildViewsOfType<CKnob> (knobs, true);
	for (CKnob* knob : knobs)
		if (knob->isEditing () && binding.isBound (knob))
			return knob;
	return nullptr;
}

void ParameterReadout::update (Clock::time_point now)
{
	if (!frame)
		return;
	CKnob* knob = frame->getModalView () ? nullptr : turnedKnob ();
	if (!knob && !frame->getModalView () && hovered && now - hoveredSince >= kHoverDelay)
		knob = hovered;
	if (knob)
		show (*knob);
	else
		hide ();
}

void ParameterReadout::show (CKnob& knob)
{
	const int32_t tag = binding.getTag (&knob);
	std::string value;
	if (tag < 0 || !binding.getDisplayText (static_cast<Steinberg::Vst::ParamID> (tag),
	                                        controller->getParamNormalized (tag), value))
	{
		hide ();
		return;
	}
	const std::string text = parameterTitle (controller, tag) + ": " + value;
	if (shownFor == &knob && box->getText ().getString () == text)
		return;
	box->show (text, knob.getViewSizeInFrame (), frame->getViewSize ());
	shownFor = &knob;
}

void ParameterReadout::hide ()
{
	if (!shownFor)
		return;
	box->hide ();
	shownFor = nullptr;
}

void ParameterReadout::onMouseMoved (CFrame* movedIn, const CPoint& where, const CButtonState&)
{
	auto knob = dynamic_cast<CKnob*> (movedIn->getViewAt (where, true));
	if (knob && !binding.isBound (knob))
		knob = nullptr;
	if (knob != hovered)
	{
		hovered = knob;
		hoveredSince = Clock::now ();
	}
}

void ParameterReadout::onMouseExited (CFrame*)
{
	hovered = nullptr;
}

} // namespace VSTGUI
