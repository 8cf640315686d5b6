#pragma once

#include "../lib/crect.h"
#include "../lib/platform/win32/win32graphics.h"
#include "editorwindow.h"

#include <windows.h>

namespace VSTGUI {

/** The editor's Win32 window: a child of the host's window, painted with Direct2D on
    WM_PAINT, with a timer of about 16 ms that runs `idle` and redraws what changed. The mouse
    is captured while a button is down, so a knob drag goes on outside the window; Shift makes
    drags and wheel steps fine, a double click is passed on as kDoubleClick. No keyboard focus
    is taken. */
class Win32EditorWindow : public IEditorWindow
{
public:
	static constexpr UINT kTimerInterval = 16;

	/** Creates the window in `parent` at the frame's size times `scale`, shown. Null when the
	    window cannot be made. */
	static std::unique_ptr<Win32EditorWindow> create (HWND parent, CFrame* frame, double scale,
	                                                  std::function<void ()> idle);
	~Win32EditorWindow () noexcept override;
	Win32EditorWindow (const Win32EditorWindow&) = delete;
	Win32EditorWindow& operator= (const Win32EditorWindow&) = delete;

	HWND getWindow () const { return window; }
	void setScale (double newScale) override;
	/** The window's DPI over 96. */
	double getSystemScale () const override;

private:
	Win32EditorWindow (CFrame* frame, double scale, std::function<void ()> idle);
	static LRESULT CALLBACK windowProc (HWND window, UINT message, WPARAM wParam, LPARAM lParam);
	LRESULT handleMessage (UINT message, WPARAM wParam, LPARAM lParam);
	void handleButton (UINT message, WPARAM wParam, LPARAM lParam);
	CPoint pixelSize () const;
	CPoint framePoint (LPARAM lParam) const;
	/** Asks Windows to repaint what the frame marked as changed. */
	void invalidateChanges ();
	void paint ();

	CFrame* frame;
	double scale;
	std::function<void ()> idle;
	HWND window {nullptr};
	ComPtr<ID2D1DCRenderTarget> target;
	int32_t pressedButton {0};
};

} // namespace VSTGUI
