// The host side of an embedded editor on Windows: a top-level window as parent, an IPlugFrame
// that records resize requests, a message loop run for a while, synthetic input through
// SendInput, and the pixels of a window. Like the DAWs, the process is aware of each
// monitor's DPI.
#pragma once

#include "polluntil.h"
#include "resizeanswer.h"

#include "pluginterfaces/gui/iplugview.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace VeluneTest {

class Win32TestHost : public Steinberg::IPlugFrame
{
public:
	Win32TestHost (int width = 800, int height = 500);
	~Win32TestHost ();
	Win32TestHost (const Win32TestHost&) = delete;
	Win32TestHost& operator= (const Win32TestHost&) = delete;

	HWND getParent () const { return parent; }
	void* parentHandle () const { return parent; }

	/** Handles messages for about `milliseconds`. */
	void runFor (int milliseconds);
	/** Handles messages until `done` holds, for at most `timeoutMs`; whether `done` holds. */
	bool runUntil (const std::function<bool ()>& done,
	               int timeoutMs = velune::testing::kResultTimeoutMs);
	/** The parent's child windows. */
	std::vector<HWND> children () const;

	/** Input as a user makes it; positions in the client coordinates of `window`. */
	void moveTo (HWND window, int x, int y);
	void pressButton ();
	void releaseButton ();
	void click (HWND window, int x, int y);
	void rightClick (HWND window, int x, int y);
	/** A double click as the messages Windows sends for one, posted to `window`. */
	void doubleClick (HWND window, int x, int y);
	void wheel (HWND window, int x, int y, int notches);
	/** A vertical drag by `dy` with the keys (MK_SHIFT, MK_CONTROL) held, as the mouse
	    messages a user's drag sends to `window`. Wine takes the modifier keys from the X
	    server's pointer events, so Shift pressed through SendInput would be lost there. */
	void dragWithKeys (HWND window, int x, int y, int dy, WPARAM keys);

	/** A drag of the host window's corner to `width` x `height`, as a host does it: the
	    view constrains the size, the host window takes it, then the view (onSize). Answers
	    the size the view got. */
	Steinberg::ViewRect resizeWindow (Steinberg::IPlugView& view, int width, int height);
	/** The host window's new client size, without telling a view. */
	void resizeParent (int width, int height);
	/** The client size of `window` in pixels. */
	Steinberg::ViewRect sizeOf (HWND window) const;

	/** The window's client pixels as 0xRRGGBB, row by row; empty when they cannot be read. */
	std::vector<uint32_t> capture (HWND window, int& width, int& height) const;

	std::vector<Steinberg::ViewRect> resizeRequests;
	/** How resizeView answers. */
	ResizeAnswer resizeAnswer {ResizeAnswer::resize};

	// IPlugFrame: as resizeAnswer says
	Steinberg::tresult PLUGIN_API resizeView (Steinberg::IPlugView* view,
	                                          Steinberg::ViewRect* newSize) override;
	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
	Steinberg::uint32 PLUGIN_API addRef () override { return 1; }
	Steinberg::uint32 PLUGIN_API release () override { return 1; }

private:
	void send (DWORD flags, LONG data = 0);

	HWND parent {nullptr};
};

} // namespace VeluneTest
