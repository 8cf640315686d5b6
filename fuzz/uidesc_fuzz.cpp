// Any bytes as the editor's plug.uidesc, beside the shipped images and fonts:
// the editor opens or fails to open, draws when it opens, and closes; it
// never crashes, and every about panel it made is gone when it goes.
#include "fuzzcheck.h"

#include "plugaboutcontroller.h"
#include "plugcontroller.h"
#include "vstgui/lib/vstguiinit.h"
#include "vstgui/plugin-bindings/vst3editor.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace Steinberg;
using namespace Steinberg::Vst;
namespace fs = std::filesystem;

namespace {

// Larger editors are opened but not drawn, to keep each input fast.
constexpr int32 kMaxDrawnPixels = 1024 * 1024;

struct InspectableController : PlugController
{
	using PlugController::aboutControllers;
};

/** A temporary resource folder holding links to the shipped images and
    fonts; plug.uidesc is written anew for each input. */
struct Fixture
{
	Fixture ()
	{
		folder = fs::temp_directory_path () / ("velune-uidesc-fuzz-" + std::to_string (getpid ()));
		fs::create_directories (folder);
		for (const auto& entry : fs::directory_iterator (VELUNE_RESOURCE_DIR))
			if (entry.path ().filename () != "plug.uidesc" &&
			    !fs::exists (folder / entry.path ().filename ()))
				fs::create_symlink (entry.path (), folder / entry.path ().filename ());
		VSTGUI::setResourceFolder (folder.string ());
		FUZZ_CHECK (controller->initialize (nullptr) == kResultOk);
	}
	~Fixture ()
	{
		controller->terminate ();
		std::error_code ignored;
		fs::remove_all (folder, ignored);
	}
	fs::path folder;
	IPtr<InspectableController> controller = owned (new InspectableController);
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
	static Fixture fixture;
	{
		std::ofstream file (fixture.folder / "plug.uidesc", std::ios::binary | std::ios::trunc);
		file.write (reinterpret_cast<const char*> (data), static_cast<std::streamsize> (size));
	}
	IPtr<IPlugView> view = owned (fixture.controller->createView (ViewType::kEditor));
	FUZZ_CHECK (view);
	auto* editor = static_cast<VSTGUI::VST3Editor*> (view.get ());
	if (editor->open ())
	{
		ViewRect size {};
		view->getSize (&size);
		if (size.getWidth () > 0 && size.getHeight () > 0 &&
		    static_cast<int64> (size.getWidth ()) * size.getHeight () <= kMaxDrawnPixels)
			FUZZ_CHECK (editor->renderOffscreen ());
		editor->close ();
	}
	FUZZ_CHECK (fixture.controller->aboutControllers.empty ());
	return 0;
}
