// The window layer of the editor: each platform's window that shows a CFrame inside the
// host's window (X11: x11editorwindow.h; Windows: win32editorwindow.h). VST3Editor makes
// it in vst3editor_x11.cpp or vst3editor_win32.cpp.
#pragma once

#include "../lib/crect.h"
#include "pluginterfaces/gui/iplugview.h"

#include <memory>

namespace VSTGUI {

class CFrame;

/** What an editor window tells the editor that made it, on the editor's thread. */
class IEditorWindowListener
{
public:
	virtual ~IEditorWindowListener () noexcept = default;
	/** The window's timer ticked: the controls follow the host. */
	virtual void onWindowIdle () = 0;
	/** The scale the window's display asks for changed (Windows: the window moved to a
	    monitor of another DPI). */
	virtual void onSystemScaleChanged (double scale) = 0;
	/** The size of the window's parent in pixels, when the window is made and whenever the
	    host gives the parent a new one (only for windows that follow their parent). */
	virtual void onParentResized (const CPoint& pixelSize) = 0;
};

/** An editor window: draws the frame at a zoom, hands it the mouse in frame coordinates,
    and tells its listener of its timer. It is a child of the host's window and goes with the
    object. */
class IEditorWindow
{
public:
	virtual ~IEditorWindow () noexcept = default;
	/** Makes the window `pixelSize` pixels large and draws the frame at `zoom` in its top
	    left corner, all of it anew. */
	virtual void setGeometry (const CPoint& pixelSize, double zoom) = 0;
	/** The scale the window's display asks for (1 for 96 dpi on Windows); 0 when the platform
	    leaves scaling to the host alone. */
	virtual double getSystemScale () const = 0;
};

/** The platform type of the host windows this platform's editor windows live in. */
extern const Steinberg::FIDString kEditorPlatformType;

} // namespace VSTGUI
