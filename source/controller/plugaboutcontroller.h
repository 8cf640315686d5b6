// PlugAboutController: the editor's about panel. While its on/off button is
// on, its text label shows the plug-in's version, format and platform; while
// the button is off the label is empty.
#pragma once

#include "plugplatform.h"
#include "plugversion.h"

#include "vstgui/lib/controls/cbuttons.h"
#include "vstgui/lib/controls/ctextlabel.h"
#include "vstgui/lib/cstring.h"
#include "vstgui/lib/iviewlistener.h"
#include "vstgui/uidescription/icontroller.h"

#include <string>

namespace Steinberg {
namespace Vst {

template <typename ControllerType>
class PlugAboutController : public VSTGUI::IController, public VSTGUI::ViewListenerAdapter
{
public:
	/** A new panel of `controller`, which has entered it in its list of panels. */
	explicit PlugAboutController (ControllerType* controller)
	: controller (controller), formatName (controller->getFormatName ())
	{
	}

	~PlugAboutController () override
	{
		if (infoLabel)
			viewWillDelete (infoLabel);
		if (infoButton)
			viewWillDelete (infoButton);
		controller->removeAboutController (this);
	}

	//--- IController ------------------------------------------------------------
	void valueChanged (VSTGUI::CControl* control) override
	{
		// Before a button is verified (or after it is gone) no control is it,
		// not even a null one.
		if (!infoButton || control != infoButton)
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
		// A label or button that replaces an earlier one lets go of the earlier
		// one first, so that no view keeps a listener that may die before it.
		// The panel follows both views' deletion (a view may go before the
		// panel when building the editor fails half way) and takes a view only
		// once it listens to it: a registration that runs out of memory leaves
		// the panel without that view.
		if (auto label = dynamic_cast<VSTGUI::CTextLabel*> (view))
		{
			label->registerViewListener (this);
			if (infoLabel)
				viewWillDelete (infoLabel);
			infoLabel = label;
			infoLabel->setText ("");
		}
		if (auto button = dynamic_cast<VSTGUI::COnOffButton*> (view))
		{
			button->registerViewListener (this);
			try
			{
				button->registerControlListener (this);
			}
			catch (...)
			{
				button->unregisterViewListener (this);
				throw;
			}
			if (infoButton)
				viewWillDelete (infoButton);
			infoButton = button;
			valueChanged (infoButton);
		}
		return view;
	}

	//--- IViewListener ----------------------------------------------------------
	void viewWillDelete (VSTGUI::CView* view) override
	{
		if (infoLabel && view == infoLabel)
		{
			infoLabel->unregisterViewListener (this);
			infoLabel = nullptr;
		}
		if (infoButton && view == infoButton)
		{
			infoButton->unregisterControlListener (this);
			infoButton->unregisterViewListener (this);
			infoButton = nullptr;
		}
	}

private:
	ControllerType* controller;
	VSTGUI::COnOffButton* infoButton {nullptr};
	VSTGUI::CTextLabel* infoLabel {nullptr};
	std::string formatName;
	std::string version {kPlugVersionShortStr};
	std::string platform {kPlugPlatformStr};
};

} // namespace Vst
} // namespace Steinberg
