#pragma once

#include "../lib/icontrollistener.h"
#include "uiattributes.h"

namespace VSTGUI {

/** The controller of a scope of a UI description: it listens to the controls of its scope,
    may create custom views and sub-controllers, and verifies every view of its scope. */
class IController : public IControlListener
{
public:
	virtual int32_t getTagForName (UTF8StringPtr /*name*/, int32_t registeredTag) const
	{
		return registeredTag;
	}
	virtual IControlListener* getControlListener (UTF8StringPtr /*controlTagName*/) { return this; }
	virtual CView* createView (const UIAttributes& /*attributes*/,
	                           const IUIDescription* /*description*/)
	{
		return nullptr;
	}
	virtual CView* verifyView (CView* view, const UIAttributes& /*attributes*/,
	                           const IUIDescription* /*description*/)
	{
		return view;
	}
	virtual IController* createSubController (UTF8StringPtr /*name*/,
	                                          const IUIDescription* /*description*/)
	{
		return nullptr;
	}
};

} // namespace VSTGUI
