#pragma once

#include "../lib/cframe.h"
#include "../lib/crect.h"
#include "../lib/platform/win32/win32graphics.h"
#include "editorwindow.h"

#include <windows.h>

namespace VSTGUI {

/** The editor's Win32 window: a child of the host's window, painted with Direct2D on
    WM_PAINT, with a timer of about 16 ms that tells the listener and redraws what changed. The
    mouse is captured while a button is down, so a knob drag goes on outside the window; Shift
    makes drags and wheel steps fine, a double click is passed on as kDoubleClick. The
    keyboard focus is taken only while the frame has a focus view (a text field), and then
    given back to the window that had it; its keys (WM_KEYDOWN for the virtual keys, WM_CHAR
    for text) go to the frame, and losing the focus takes the focus view away. Its system scale is its monitor's DPI (as the host's DPI awareness lets it
    see it); the listener hears when that changes. Where the window is larger than the frame
    at its zoom, the rest is black. */
class Win32EditorWindow : public IEditorWindow, private IFocusObserver
{
public:
	static constexpr UINT kTimerInterval = 16;

	/** Creates the window in `parent` at `pixelSize` with the frame drawn at `zoom`, shown.
	    Null when the window cannot be made. */
	static std::unique_ptr<Win32EditorWindow> create (HWND parent, CFrame* frame,
	                                                  const CPoint& pixelSize, double zoom,
	                                                  IEditorWindowListener& listener);
	~Win32EditorWindow () noexcept override;
	Win32EditorWindow (const Win32EditorWindow&) = delete;
	Win32EditorWindow& operator= (const Win32EditorWindow&) = delete;

	HWND getWindow () const { return window; }
	void setGeometry (const CPoint& pixelSize, double newZoom) override;
	/** The window's DPI over 96. */
	double getSystemScale () const override;

private:
	Win32EditorWindow (CFrame* frame, double zoom, IEditorWindowListener& listener);
	static LRESULT CALLBACK windowProc (HWND window, UINT message, WPARAM wParam, LPARAM lParam);
	LRESULT handleMessage (UINT message, WPARAM wParam, LPARAM lParam);
	void handleButton (UINT message, WPARAM wParam, LPARAM lParam);
	/** A virtual key pressed or released (WM_KEYDOWN, WM_KEYUP); whether the frame used it. */
	bool handleVirtualKey (WPARAM virtualKey, bool press);
	/** A UTF-16 unit of typed text (WM_CHAR); whether the frame used it. */
	bool handleCharacter (wchar_t unit);
	// IFocusObserver: the keyboard for a focus view
	void onFocusViewChanged (CFrame* frame, CView* focusView) override;
	CPoint framePoint (LPARAM lParam) const;
	/** Asks Windows to repaint what the frame marked as changed. */
	void invalidateChanges ();
	void paint ();

	CFrame* frame;
	double zoom;
	IEditorWindowListener& listener;
	HWND window {nullptr};
	ComPtr<ID2D1DCRenderTarget> target;
	int32_t pressedButton {0};
	bool trackingMouseLeave {false};
	/** The first half of a surrogate pair typed, until the second comes. */
	wchar_t highSurrogate {0};
	/** Whether the window took the keyboard focus, and from which window. */
	bool tookFocus {false};
	HWND previousFocus {nullptr};
};

} // namespace VSTGUI
