#include "plugeditortest.h"

#include "vstgui/lib/controls/cbuttons.h"

#include "vstgui/lib/vstguiinit.h"

#include <filesystem>

namespace VeluneTest {

using namespace VSTGUI;

PlugEditorTest::PlugEditorTest ()
: controller (Steinberg::owned (new InspectablePlugController))
, layout (std::string (VELUNE_RESOURCE_DIR) + "/plug.uidesc")
{
	setResourceFolder (VELUNE_RESOURCE_DIR);
	controller->initialize (nullptr);
	controller->setComponentHandler (&handler);
}

PlugEditorTest::~PlugEditorTest ()
{
	controller->setComponentHandler (nullptr);
	controller->terminate ();
}

Steinberg::IPtr<VST3Editor> PlugEditorTest::createEditor ()
{
	Steinberg::IPtr<Steinberg::IPlugView> view =
	    Steinberg::owned (controller->createView (Steinberg::Vst::ViewType::kEditor));
	return Steinberg::IPtr<VST3Editor> (dynamic_cast<VST3Editor*> (view.get ()));
}

Steinberg::IPtr<VST3Editor> PlugEditorTest::createEditorOn (const FixtureFolder& resources,
                                                            const std::string& description)
{
	copyResources (resources);
	resources.writeText ("plug.uidesc", description);
	setResourceFolder (resources.path ());
	return createEditor ();
}

void PlugEditorTest::click (VST3Editor& editor, CPoint where)
{
	editor.getFrame ()->onMouseDown (where, kLButton);
	editor.getFrame ()->onMouseUp (where, kLButton);
}

void PlugEditorTest::copyResources (const FixtureFolder& folder)
{
	for (const auto& entry : std::filesystem::directory_iterator (VELUNE_RESOURCE_DIR))
		std::filesystem::copy (entry.path (), folder.file (entry.path ().filename ()));
}

CTextLabel* PlugEditorTest::aboutLabel (VST3Editor& editor)
{
	// the label beside the about button, in the panel's scope
	for (auto label : viewsOfType<CTextLabel> (editor))
		if (auto parent = label->getParentView (); parent && parent->getSubController ())
		{
			std::vector<COnOffButton*> buttons;
			parent->getChildViewsOfType<COnOffButton> (buttons);
			if (!buttons.empty ())
				return label;
		}
	return nullptr;
}

} // namespace VeluneTest
