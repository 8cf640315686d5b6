#pragma once

#include "../lib/ccolor.h"
#include "../lib/cgradient.h"
#include "../lib/vstguibase.h"

#include <memory>

namespace VSTGUI {

/** What views and controllers may ask of the UI description that builds them. */
class IUIDescription
{
public:
	virtual ~IUIDescription () noexcept = default;

	/** The bitmap declared under `name`, or null. */
	virtual std::shared_ptr<CBitmap> getBitmap (UTF8StringPtr name) const = 0;
	/** The font declared under `name` (or a standard font name such as "~ NormalFont"). */
	virtual bool getFont (UTF8StringPtr name, CFontDesc& font) const = 0;
	/** The colour declared under `name`, a standard colour name or a "#RRGGBB[AA]" literal. */
	virtual bool getColor (UTF8StringPtr name, CColor& color) const = 0;
	/** The gradient declared under `name`. */
	virtual bool getGradient (UTF8StringPtr name, CGradient& gradient) const = 0;
	/** The tag of a control-tag name, or -1. */
	virtual int32_t getTagForName (UTF8StringPtr name) const = 0;
	/** The listener for a control with the given control-tag name (may be null). */
	virtual IControlListener* getControlListener (UTF8StringPtr name) const = 0;
	/** The controller of the scope being built. */
	virtual IController* getController () const = 0;
};

} // namespace VSTGUI
