#include "externalui.h"

#include "featurelist.h"
#include "plugvendor.h"

#include <cstring>
#include <new>

namespace velune {
namespace lv2 {

namespace {

const ExternalUiHost* findHost (const LV2_Feature* const* features)
{
	for (auto feature = features; feature && *feature; ++feature)
		if (std::strcmp ((*feature)->URI, kExternalUiHostUri) == 0 ||
		    std::strcmp ((*feature)->URI, kExternalUiHostUriOld) == 0)
			return static_cast<const ExternalUiHost*> ((*feature)->data);
	return nullptr;
}

} // namespace

std::string ExternalUi::windowTitle (const char* pluginHumanId)
{
	const std::string name = Steinberg::Vst::kPlugName;
	if (!pluginHumanId || !*pluginHumanId)
		return name;
	const std::string instance = pluginHumanId;
	if (instance.find (name) != std::string::npos)
		return instance;
	return name + " - " + instance;
}

std::unique_ptr<ExternalUi> ExternalUi::create (const char* bundlePath, LV2UI_Write_Function write,
                                                LV2UI_Controller hostController,
                                                const LV2_Feature* const* features)
{
	std::unique_ptr<ExternalUi> ui (new (std::nothrow) ExternalUi);
	if (!ui || !ui->open (bundlePath, write, hostController, features))
		return nullptr;
	return ui;
}

bool ExternalUi::open (const char* bundlePath, LV2UI_Write_Function write,
                       LV2UI_Controller controller, const LV2_Feature* const* features)
{
	const ExternalUiHost* host = findHost (features);
	if (!host || !host->ui_closed)
		return false;
	hostController = controller;
	uiClosed = host->ui_closed;
	window = TopLevelWindow::create (windowTitle (host->plugin_human_id));
	if (!window)
		return false;

	// The editor sees this window as its host's.
	LV2UI_Widget editorWindow = nullptr;
	editor = VeluneUi::create (bundlePath, write, controller, &editorWindow,
	                           EditorFeatures (features, window->getWindow (), resize).get ());
	if (!editor)
		return false;

	widget.ui = this;
	widget.calls.run = [] (ExternalUiWidget* calls) {
		try
		{
			of (calls).run ();
		}
		catch (...)
		{
			// nothing is thrown into the host; the next run tries again
		}
	};
	widget.calls.show = [] (ExternalUiWidget* calls) { of (calls).window->show (); };
	widget.calls.hide = [] (ExternalUiWidget* calls) { of (calls).window->hide (); };
	return true;
}

ExternalUi& ExternalUi::of (ExternalUiWidget* calls)
{
	// `calls` is the first member of a Widget
	return *reinterpret_cast<Widget*> (calls)->ui;
}

void ExternalUi::run ()
{
	editor->idle ();
	if (!window->takeCloseRequest ())
		return;
	// Hidden at once, whenever the host cleans up. The host may do so inside ui_closed,
	// so nothing of this object is touched after it.
	window->hide ();
	uiClosed (hostController);
}

int ExternalUi::resizeWindow (LV2UI_Feature_Handle handle, int width, int height)
{
	return static_cast<ExternalUi*> (handle)->window->resize (width, height) ? 0 : 1;
}

} // namespace lv2
} // namespace velune
