#include "valueentry.h"

#include "../lib/controls/ctextlabel.h"
#include "public.sdk/source/vst/vsteditcontroller.h"
#include "vst3strings.h"

#include <algorithm>

namespace VSTGUI {

using Steinberg::Vst::ParamID;

ValueEntry::ValueEntry (Steinberg::Vst::EditController* controller, ParameterBinding& binding,
                        TextEntry& textEntry, const GenericOptionMenuTheme& theme)
: controller (controller), binding (binding), textEntry (textEntry), theme (theme)
{
}

ValueEntry::~ValueEntry () noexcept
{
	detach ();
}

void ValueEntry::attach (CFrame& newFrame)
{
	detach ();
	frame = &newFrame;
	frame->registerMouseObserver (this);
}

void ValueEntry::detach ()
{
	if (!frame)
		return;
	textEntry.cancel ();
	frame->unregisterMouseObserver (this);
	frame = nullptr;
}

std::vector<CParamDisplay*> ValueEntry::valueDisplays () const
{
	std::vector<CParamDisplay*> displays;
	if (!frame)
		return displays;
	frame->getChildViewsOfType<CParamDisplay> (displays, true);
	displays.erase (std::remove_if (displays.begin (), displays.end (),
	                                [this] (CParamDisplay* display) { return !isValueDisplay (display); }),
	                displays.end ());
	std::stable_sort (displays.begin (), displays.end (),
	                  [] (CParamDisplay* a, CParamDisplay* b) { return a->getTag () < b->getTag (); });
	displays.erase (std::unique (displays.begin (), displays.end (),
	                             [] (CParamDisplay* a, CParamDisplay* b) { return a->getTag () == b->getTag (); }),
	                displays.end ());
	return displays;
}

CParamDisplay* ValueEntry::displayOf (ParamID tag) const
{
	for (CParamDisplay* display : valueDisplays ())
		if (static_cast<ParamID> (display->getTag ()) == tag)
			return display;
	return nullptr;
}

bool ValueEntry::isValueDisplay (CParamDisplay* display) const
{
	return display && !dynamic_cast<CTextLabel*> (display) && binding.isBound (display);
}

bool ValueEntry::open (ParamID tag)
{
	CParamDisplay* display = displayOf (tag);
	return display && openOn (*display);
}

bool ValueEntry::openOn (CParamDisplay& display)
{
	const auto tag = static_cast<ParamID> (display.getTag ());
	Steinberg::Vst::String128 text {};
	if (controller->getParamStringByValue (tag, controller->getParamNormalized (tag), text) != Steinberg::kResultOk)
		text[0] = 0;
	TextEntryStyle style;
	style.font = display.getFont ();
	style.fontColor = display.getFontColor ();
	style.backColor = theme.backgroundColor;
	style.frameColor = theme.checkColor;
	style.selectionColor = theme.selectedBackgroundColor;
	style.align = display.getHoriAlign ();
	// the text as it opened (Tab through the fields) is no edit
	const std::string shown = toUTF8 (text);
	return textEntry.open (
	           *frame, display.getViewSizeInFrame (), shown, style,
	           [this, tag, shown] (const std::string& typed) { return typed == shown || commit (tag, typed); },
	           nullptr, [this, tag] (bool backwards) { moveOn (tag, backwards); }) != nullptr;
}

bool ValueEntry::commit (ParamID tag, const std::string& text)
{
	Steinberg::Vst::String128 string {};
	toString128 (text, string);
	Steinberg::Vst::ParamValue value = 0.;
	if (controller->getParamValueByString (tag, string, value) != Steinberg::kResultTrue)
		return false;
	binding.editParameter (tag, value);
	return true;
}

void ValueEntry::moveOn (ParamID from, bool backwards)
{
	const auto displays = valueDisplays ();
	if (displays.empty ())
		return;
	auto after = std::find_if (displays.begin (), displays.end (),
	                           [from] (CParamDisplay* d) { return static_cast<ParamID> (d->getTag ()) > from; });
	auto before = std::find_if (displays.rbegin (), displays.rend (),
	                            [from] (CParamDisplay* d) { return static_cast<ParamID> (d->getTag ()) < from; });
	CParamDisplay* target = backwards ? (before != displays.rend () ? *before : displays.back ())
	                                  : (after != displays.end () ? *after : displays.front ());
	open (static_cast<ParamID> (target->getTag ()));
}

CMouseEventResult ValueEntry::onMouseDown (CFrame* mouseFrame, const CPoint& where,
                                           const CButtonState& buttons)
{
	if (!buttons.isLeftButton () || mouseFrame->isTrackingMouse ())
		return kMouseEventNotHandled;
	auto display = dynamic_cast<CParamDisplay*> (mouseFrame->getViewAt (where, true));
	if (!isValueDisplay (display) || !openOn (*display))
		return kMouseEventNotHandled;
	return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

} // namespace VSTGUI
