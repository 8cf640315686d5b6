// The CLAP gui extension: the plug-in's own editor (VST3Editor on plug.uidesc) embedded in
// the host's window: an X11 window on Linux, run on the host's timer and descriptor
// support; a Win32 child window on Windows. Sizes are physical pixels. The editor keeps
// the VST 3 editor's sizing: resizable between its zoom limits with the template's aspect
// ratio, scaled by the host's set_scale; its own size changes (the size menu) are asked
// of the host with request_resize.
#pragma once

#include "clapabi.h"
#include "hostaccess.h"

#include "plugcontroller.h"
#include "ownedinterface.h"
#include "pluginterfaces/gui/iplugview.h"

#include <memory>

namespace velune {
namespace clapadapter {

#if !defined(_WIN32)
class HostEventPump;
#endif

class ClapEditor final : public Steinberg::OwnedInterface<Steinberg::IPlugFrame>
{
public:
	ClapEditor (Steinberg::Vst::PlugController& controller, const HostAccess& host);
	~ClapEditor ();
	ClapEditor (const ClapEditor&) = delete;
	ClapEditor& operator= (const ClapEditor&) = delete;

	/** The platform's window API, embedded only. */
	static bool isApiSupported (const char* api, bool isFloating);
	static const char* platformApi ();

	/** Opens the editor (not yet in a window); false when the API is not the platform's,
	    the host lacks what runs the window (Linux: timer and descriptor support), or the
	    editor cannot be made. */
	bool create (const char* api, bool isFloating);
	void destroy ();
	bool isCreated () const { return view != nullptr; }

	bool setScale (double scale);
	bool getSize (uint32_t& width, uint32_t& height);
	bool getResizeHints (clap::GuiResizeHints& hints);
	/** The nearest size the editor takes, keeping its shape and zoom limits. */
	bool adjustSize (uint32_t& width, uint32_t& height);
	bool setSize (uint32_t width, uint32_t height);
	bool setParent (const clap::Window& window);
	bool show ();
	bool hide ();

	/** The host's timer and descriptor calls (Linux). */
	void onTimer (clap::Id timerId);
	void onFd (int fd, uint32_t flags);

	// IPlugFrame: the editor's own size changes go to the host
	Steinberg::tresult PLUGIN_API resizeView (Steinberg::IPlugView* view,
	                                          Steinberg::ViewRect* newSize) override;

private:
	Steinberg::Vst::PlugController& controller;
	const HostAccess& host;
	Steinberg::IPtr<Steinberg::IPlugView> view;
	bool attached = false;
#if !defined(_WIN32)
	std::unique_ptr<HostEventPump> pump;
#endif
};

} // namespace clapadapter
} // namespace velune
