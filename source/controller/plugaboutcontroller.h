// PlugAboutController: the editor's about panel. While its on/off button is
// on, its text label shows the plug-in's version, format and platform; while
// the button is off the label is empty.
#pragma once

#include "plugplatform.h"
#include "plugversion.h"

#include "vstgui/lib/controls/cbuttons.h"
#include "vstgui/lib/controls/ctextlabel.h"
#include "vstgui/lib/cstring.h"
#include "vstgui/uidescription/heldview.h"
#include "vstgui/uidescription/icontroller.h"

#include <string>

namespace Steinberg {
namespace Vst {

template <typename ControllerType>
class PlugAboutController : public VSTGUI::IController
{
public:
	/** A new panel of `controller`, which has entered it in its list of panels. */
	explicit PlugAboutController (ControllerType* controller)
	: controller (controller), formatName (controller->getFormatName ())
	{
	}

	~PlugAboutController () override { controller->removeAboutController (this); }

	//--- IController ------------------------------------------------------------
	void valueChanged (VSTGUI::CControl* control) override
	{
		// Before a button is verified (or after it is gone) no control is it,
		// not even a null one.
		if (!infoButton || control != infoButton.get ())
			return;
		std::string text;
		if (infoButton->getValue () != 0.f)
			text = version + ", " + formatName + " " + platform;
		if (infoLabel)
			infoLabel->setText (VSTGUI::UTF8String (text));
	}

	VSTGUI::CView* verifyView (VSTGUI::CView* view, const VSTGUI::UIAttributes& /*attributes*/,
	                           const VSTGUI::IUIDescription* /*description*/) override
	{
		// The last label and the last button of the scope are the panel's; a view
		// that could not be held (memory ran out) leaves the panel without it.
		if (infoLabel.take (view))
			infoLabel->setText ("");
		if (infoButton.take (view))
			valueChanged (infoButton.get ());
		return view;
	}

private:
	ControllerType* controller;
	VSTGUI::HeldView<VSTGUI::COnOffButton> infoButton {this};
	VSTGUI::HeldView<VSTGUI::CTextLabel> infoLabel;
	std::string formatName;
	std::string version {kPlugVersionShortStr};
	std::string platform {kPlugPlatformStr};
};

} // namespace Vst
} // namespace Steinberg
