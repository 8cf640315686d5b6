// The plug-in's controller with its editor built from the real plug.uidesc,
// without a window.
#pragma once

#include "editorlayout.h"
#include "plugaboutcontroller.h"
#include "plugcontroller.h"
#include "scopedenvironment.h"
#include "support/editorfixture.h"
#include "support/fixturefolder.h"
#include "support/testcontroller.h"

#include <gtest/gtest.h>
#include <string>

namespace VeluneTest {

/** PlugController with its list of about panels in view. */
class InspectablePlugController : public Steinberg::Vst::PlugController
{
public:
	using PlugController::aboutControllers;
};

/** The version line on this build. */
inline std::string versionLine ()
{
	return std::string ("1.1.0, VST3 ") + Steinberg::Vst::kPlugPlatformStr;
}

class PlugEditorTest : public ::testing::Test
{
protected:
	PlugEditorTest ();
	~PlugEditorTest () override;

	/** A new editor from the controller's createView ("editor"). */
	Steinberg::IPtr<VSTGUI::VST3Editor> createEditor ();
	/** A new editor on the shipped resources copied into `resources`, with
	    plug.uidesc replaced by `description`. */
	Steinberg::IPtr<VSTGUI::VST3Editor> createEditorOn (const FixtureFolder& resources,
	                                                    const std::string& description);
	/** A click with the left button, in editor coordinates. */
	static void click (VSTGUI::VST3Editor& editor, VSTGUI::CPoint where);
	/** Copies plug.uidesc with its images and fonts into `folder`. */
	static void copyResources (const FixtureFolder& folder);
	/** The about panel's label (the one label of plug.uidesc without a title). */
	static VSTGUI::CTextLabel* aboutLabel (VSTGUI::VST3Editor& editor);

	/** The user's configuration folder, where the editor keeps its settings: a fresh one. */
	FixtureFolder configHome;
	velune::testing::ScopedEnvironment configHomeVariable {"XDG_CONFIG_HOME", configHome.path ()};
	RecordingHandler handler;
	Steinberg::IPtr<InspectablePlugController> controller;
	/** The layout of the shipped plug.uidesc. */
	EditorLayout layout;
};

} // namespace VeluneTest
