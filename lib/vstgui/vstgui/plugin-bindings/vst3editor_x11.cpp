// VST3Editor's window on Linux: an X11 window run by the host's run loop (from the host's
// IPlugFrame) or by the event pump given with setEventPump.
#include "vst3editor.h"
#include "x11editorwindow.h"
#include "x11eventpump.h"

namespace VSTGUI {

using namespace Steinberg;

const FIDString kEditorPlatformType = kPlatformTypeX11EmbedWindowID;

std::unique_ptr<IEditorWindow> VST3Editor::createWindow (void* parent)
{
	X11EventPump* pump = externalPump;
	if (!pump)
	{
		IPtr<Linux::IRunLoop> runLoop;
		if (plugFrame)
			plugFrame->queryInterface (Linux::IRunLoop::iid, reinterpret_cast<void**> (&runLoop));
		runLoopPump = std::make_unique<RunLoopEventPump> (runLoop);
		pump = runLoopPump.get ();
	}
	return X11EditorWindow::create (static_cast<xcb_window_t> (reinterpret_cast<uintptr_t> (parent)),
	                                frame.get (), CPoint (rect.getWidth (), rect.getHeight ()),
	                                displayZoom, *pump, *this, followsParentSize);
}

void VST3Editor::destroyWindow ()
{
	window.reset ();
	runLoopPump.reset ();
}

X11EditorWindow* VST3Editor::getX11Window () const
{
	return static_cast<X11EditorWindow*> (window.get ());
}

} // namespace VSTGUI
