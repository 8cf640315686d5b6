#pragma once

#include "../cview.h"
#include "../icontrollistener.h"

namespace VSTGUI {

/** A view with a value from 0 to 1 that the user edits. The listener (set at creation from the
    controller of the control's scope) and every registered control listener hear each edit. */
class CControl : public CView
{
public:
	CControl (const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1);

	float getValue () const { return value; }
	/** Sets the value (limited to 0..1) without telling the listeners. */
	virtual void setValue (float newValue);
	float getDefaultValue () const { return defaultValue; }
	void setDefaultValue (float newValue);
	float getWheelInc () const { return wheelInc; }
	void setWheelInc (float increment) { wheelInc = increment; }

	int32_t getTag () const { return tag; }
	void setTag (int32_t newTag) { tag = newTag; }

	IControlListener* getListener () const { return listener; }
	void setListener (IControlListener* newListener) { listener = newListener; }
	void registerControlListener (IControlListener* controlListener);
	void unregisterControlListener (IControlListener* controlListener);

	/** Tells the listeners that the user changed the value. */
	virtual void valueChanged ();
	/** Bracket one user gesture; the listeners hear controlBeginEdit and controlEndEdit. */
	void beginEdit ();
	void endEdit ();
	bool isEditing () const { return editing; }

protected:
	/** One complete user edit: begin, new value, valueChanged when it differs, end. */
	void editValue (float newValue);

private:
	template <typename Function>
	void notify (Function&& function);

	float value {0.f};
	float defaultValue {0.5f};
	float wheelInc {0.1f};
	int32_t tag;
	bool editing {false};
	IControlListener* listener;
	DispatchList<IControlListener> subListeners;
};

} // namespace VSTGUI
