// VST3Editor's window on Windows: a Win32 child window with its own timer.
#include "vst3editor.h"
#include "win32editorwindow.h"

namespace VSTGUI {

const Steinberg::FIDString kEditorPlatformType = Steinberg::kPlatformTypeHWND;

std::unique_ptr<IEditorWindow> VST3Editor::createWindow (void* parent)
{
	return Win32EditorWindow::create (static_cast<HWND> (parent), frame.get (),
	                                  CPoint (rect.getWidth (), rect.getHeight ()), displayZoom, *this);
}

void VST3Editor::destroyWindow ()
{
	window.reset ();
}

} // namespace VSTGUI
