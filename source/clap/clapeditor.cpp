#include "clapeditor.h"

#include "vstgui/plugin-bindings/vst3editor.h"

#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#if !defined(_WIN32)
#include "hosteventpump.h"
#include "vstgui/plugin-bindings/x11editorwindow.h"
#endif

namespace velune {
namespace clapadapter {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

#if defined(_WIN32)
const FIDString kPlatformType = kPlatformTypeHWND;
#else
const FIDString kPlatformType = kPlatformTypeX11EmbedWindowID;
#endif

ViewRect rectOf (uint32_t width, uint32_t height)
{
	return ViewRect (0, 0, static_cast<int32> (width), static_cast<int32> (height));
}

bool fitsViewRect (uint32_t width, uint32_t height)
{
	return width <= INT32_MAX && height <= INT32_MAX;
}

} // namespace

ClapEditor::ClapEditor (PlugController& controller, const HostAccess& host)
: controller (controller), host (host)
{
}

ClapEditor::~ClapEditor ()
{
	destroy ();
}

const char* ClapEditor::platformApi ()
{
#if defined(_WIN32)
	return clap::kWindowApiWin32;
#else
	return clap::kWindowApiX11;
#endif
}

bool ClapEditor::isApiSupported (const char* api, bool isFloating)
{
	return api && !isFloating && std::strcmp (api, platformApi ()) == 0;
}

bool ClapEditor::create (const char* api, bool isFloating)
{
	if (view || !isApiSupported (api, isFloating))
		return false;
#if !defined(_WIN32)
	if (!HostEventPump::isOffered (host))
		return false;
#endif
	view = owned (controller.createView (ViewType::kEditor));
	auto* editor = dynamic_cast<VSTGUI::VST3Editor*> (view.get ());
	if (!editor)
	{
		view = nullptr;
		return false;
	}
#if !defined(_WIN32)
	pump = std::make_unique<HostEventPump> (host);
	editor->setEventPump (pump.get ());
#endif
	view->setFrame (this);
	return true;
}

void ClapEditor::destroy ()
{
	if (!view)
		return;
	if (attached)
		view->removed ();
	attached = false;
	view->setFrame (nullptr);
	view = nullptr;
#if !defined(_WIN32)
	pump.reset ();
#endif
}

bool ClapEditor::setScale (double scale)
{
	FUnknownPtr<IPlugViewContentScaleSupport> scaling (view);
	return scaling && std::isfinite (scale) &&
	       scaling->setContentScaleFactor (static_cast<IPlugViewContentScaleSupport::ScaleFactor> (scale)) ==
	           kResultTrue;
}

bool ClapEditor::getSize (uint32_t& width, uint32_t& height)
{
	ViewRect size;
	if (!view || view->getSize (&size) != kResultTrue)
		return false;
	width = static_cast<uint32_t> (size.getWidth ());
	height = static_cast<uint32_t> (size.getHeight ());
	return true;
}

bool ClapEditor::getResizeHints (clap::GuiResizeHints& hints)
{
	auto* editor = dynamic_cast<VSTGUI::VST3Editor*> (view.get ());
	if (!editor)
		return false;
	const VSTGUI::CPoint templateSize = editor->getZoomLimits ().pixelSizeFor (1.);
	hints.canResizeHorizontally = true;
	hints.canResizeVertically = true;
	hints.preserveAspectRatio = true;
	hints.aspectRatioWidth = static_cast<uint32_t> (templateSize.x);
	hints.aspectRatioHeight = static_cast<uint32_t> (templateSize.y);
	return true;
}

bool ClapEditor::adjustSize (uint32_t& width, uint32_t& height)
{
	if (!view || !fitsViewRect (width, height))
		return false;
	ViewRect size = rectOf (width, height);
	if (view->checkSizeConstraint (&size) != kResultTrue)
		return false;
	width = static_cast<uint32_t> (size.getWidth ());
	height = static_cast<uint32_t> (size.getHeight ());
	return true;
}

bool ClapEditor::setSize (uint32_t width, uint32_t height)
{
	if (!view || !fitsViewRect (width, height))
		return false;
	ViewRect size = rectOf (width, height);
	return view->onSize (&size) == kResultTrue;
}

bool ClapEditor::setParent (const clap::Window& window)
{
	if (!view || attached || !window.api || std::strcmp (window.api, platformApi ()) != 0)
		return false;
#if defined(_WIN32)
	void* parent = window.win32;
#else
	void* parent = reinterpret_cast<void*> (static_cast<uintptr_t> (window.x11));
#endif
	attached = view->attached (parent, kPlatformType) == kResultOk;
	return attached;
}

bool ClapEditor::show ()
{
	if (!attached)
		return false;
#if !defined(_WIN32)
	if (auto* editor = dynamic_cast<VSTGUI::VST3Editor*> (view.get ()))
		if (VSTGUI::X11EditorWindow* window = editor->getX11Window ())
			window->map ();
#endif
	return true;
}

bool ClapEditor::hide ()
{
	if (!attached)
		return false;
#if !defined(_WIN32)
	if (auto* editor = dynamic_cast<VSTGUI::VST3Editor*> (view.get ()))
		if (VSTGUI::X11EditorWindow* window = editor->getX11Window ())
			window->unmap ();
#endif
	return true;
}

void ClapEditor::onTimer (clap::Id timerId)
{
#if !defined(_WIN32)
	if (pump)
		pump->onTimer (timerId);
#else
	(void)timerId;
#endif
}

void ClapEditor::onFd (int fd, uint32_t flags)
{
#if !defined(_WIN32)
	if (pump)
		pump->onFd (fd, flags);
#else
	(void)fd;
	(void)flags;
#endif
}

tresult PLUGIN_API ClapEditor::resizeView (IPlugView* resizedView, ViewRect* newSize)
{
	if (!resizedView || !newSize || newSize->getWidth () <= 0 || newSize->getHeight () <= 0)
		return kInvalidArgument;
	const clap::HostGui* hostGui = host.gui ();
	if (!hostGui || !hostGui->requestResize ||
	    !hostGui->requestResize (&host.clapHost (), static_cast<uint32_t> (newSize->getWidth ()),
	                             static_cast<uint32_t> (newSize->getHeight ())))
		return kResultFalse;
	return resizedView->onSize (newSize);
}

} // namespace clapadapter
} // namespace velune
