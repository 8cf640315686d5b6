// The window layer of the editor: each platform's window that shows a CFrame inside the
// host's window (X11: x11editorwindow.h; Windows: win32editorwindow.h). VST3Editor makes
// it in vst3editor_x11.cpp or vst3editor_win32.cpp.
#pragma once

#include "pluginterfaces/gui/iplugview.h"

#include <functional>
#include <memory>

namespace VSTGUI {

class CFrame;

/** An editor window: draws the frame, hands it the mouse, and runs `idle` on its timer so the
    controls follow the host. It is a child of the host's window and goes with the object. */
class IEditorWindow
{
public:
	virtual ~IEditorWindow () noexcept = default;
	/** Resizes the window to the frame's size times `scale` and redraws. */
	virtual void setScale (double scale) = 0;
	/** The scale the window's display asks for (1 for 96 dpi on Windows); 0 when the platform
	    leaves scaling to the host alone. */
	virtual double getSystemScale () const = 0;
};

/** The platform type of the host windows this platform's editor windows live in. */
extern const Steinberg::FIDString kEditorPlatformType;

} // namespace VSTGUI
