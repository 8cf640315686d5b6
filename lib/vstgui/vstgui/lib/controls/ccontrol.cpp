/*
 * Keeps a control's value within 0..1 and tells its listeners about edits. notify reaches the
 * creation listener first, then the registered listeners.
 */
#include "ccontrol.h"

#include <algorithm>

namespace VSTGUI {

CControl::CControl (const CRect& size, IControlListener* listener, int32_t tag)
: CView (size), tag (tag), listener (listener)
{
}

void CControl::setValue (float newValue)
{
	value = std::clamp (newValue, 0.f, 1.f);
}

void CControl::setDefaultValue (float newValue)
{
	defaultValue = std::clamp (newValue, 0.f, 1.f);
}

void CControl::registerControlListener (IControlListener* controlListener)
{
	subListeners.add (controlListener);
}

void CControl::unregisterControlListener (IControlListener* controlListener)
{
	subListeners.remove (controlListener);
}

template <typename Function>
void CControl::notify (Function&& function)
{
	if (listener)
		function (listener);
	// A listener that is also registered hears each event once.
	subListeners.forEach ([&] (IControlListener* l) {
		if (l != listener)
			function (l);
	});
}

void CControl::valueChanged ()
{
	notify ([this] (IControlListener* l) { l->valueChanged (this); });
}

void CControl::beginEdit ()
{
	// Set before the listeners are told and cleared after, so they see isEditing true in both
	// calls.
	editing = true;
	notify ([this] (IControlListener* l) { l->controlBeginEdit (this); });
}

void CControl::endEdit ()
{
	notify ([this] (IControlListener* l) { l->controlEndEdit (this); });
	editing = false;
}

void CControl::editValue (float newValue)
{
	beginEdit ();
	float oldValue = value;
	setValue (newValue);
	// The comparison comes after clamping: 1.5 on a control already at 1 changes nothing, so there
	// is no redraw or valueChanged, though begin and end are still sent.
	if (value != oldValue)
	{
		invalid ();
		valueChanged ();
	}
	endEdit ();
}

} // namespace VSTGUI
