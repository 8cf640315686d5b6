#include "win32testhost.h"

#include <stdexcept>

namespace VeluneTest {

using namespace Steinberg;

namespace {

constexpr const wchar_t* kHostClass = L"VeluneTestHostWindow";

ATOM registerHostClass ()
{
	static ATOM atom = [] {
		WNDCLASSEXW windowClass {};
		windowClass.cbSize = sizeof (windowClass);
		windowClass.lpfnWndProc = DefWindowProcW;
		windowClass.hInstance = GetModuleHandleW (nullptr);
		windowClass.hbrBackground = static_cast<HBRUSH> (GetStockObject (BLACK_BRUSH));
		windowClass.lpszClassName = kHostClass;
		return RegisterClassExW (&windowClass);
	}();
	return atom;
}

/** Per monitor DPI awareness, version 2, where Windows has it (10, version 1703 on). The
    first call sets it for the process; later ones fail without harm. */
void becomeDpiAware ()
{
	using SetAwareness = BOOL (WINAPI*) (DPI_AWARENESS_CONTEXT);
	if (auto set = reinterpret_cast<SetAwareness> (reinterpret_cast<void*> (
	        GetProcAddress (GetModuleHandleW (L"user32.dll"), "SetProcessDpiAwarenessContext"))))
		set (DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
}

} // namespace

Win32TestHost::Win32TestHost (int width, int height)
{
	becomeDpiAware ();
	if (!registerHostClass ())
		throw std::runtime_error ("cannot register the host's window class");
	parent = CreateWindowExW (0, kHostClass, L"Velune test host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
	                          0, 0, width, height, nullptr, nullptr, GetModuleHandleW (nullptr), nullptr);
	if (!parent)
		throw std::runtime_error ("cannot create the host's window");
	SetForegroundWindow (parent);
	SetFocus (parent);
	runFor (50);
}

Win32TestHost::~Win32TestHost ()
{
	DestroyWindow (parent);
	runFor (10);
}

void Win32TestHost::runFor (int milliseconds)
{
	const ULONGLONG end = GetTickCount64 () + static_cast<ULONGLONG> (milliseconds);
	for (ULONGLONG now = GetTickCount64 (); now < end; now = GetTickCount64 ())
	{
		MsgWaitForMultipleObjects (0, nullptr, FALSE, static_cast<DWORD> (end - now), QS_ALLINPUT);
		MSG message;
		while (PeekMessageW (&message, nullptr, 0, 0, PM_REMOVE))
		{
			TranslateMessage (&message);
			DispatchMessageW (&message);
		}
	}
}

bool Win32TestHost::runUntil (const std::function<bool ()>& done, int timeoutMs)
{
	return velune::testing::pollUntil (done, [this] { runFor (10); }, timeoutMs);
}

std::vector<HWND> Win32TestHost::children () const
{
	std::vector<HWND> result;
	for (HWND child = GetWindow (parent, GW_CHILD); child; child = GetWindow (child, GW_HWNDNEXT))
		result.push_back (child);
	return result;
}

void Win32TestHost::send (DWORD flags, LONG data)
{
	INPUT input {};
	input.type = INPUT_MOUSE;
	input.mi.dwFlags = flags;
	input.mi.mouseData = static_cast<DWORD> (data);
	SendInput (1, &input, sizeof (input));
	runFor (20);
}

void Win32TestHost::moveTo (HWND window, int x, int y)
{
	POINT point {x, y};
	ClientToScreen (window, &point);
	INPUT input {};
	input.type = INPUT_MOUSE;
	// absolute positions on the primary screen run from 0 to 65535
	input.mi.dx = MulDiv (point.x, 65535, GetSystemMetrics (SM_CXSCREEN) - 1);
	input.mi.dy = MulDiv (point.y, 65535, GetSystemMetrics (SM_CYSCREEN) - 1);
	input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
	SendInput (1, &input, sizeof (input));
	runFor (20);
}

void Win32TestHost::pressButton ()
{
	send (MOUSEEVENTF_LEFTDOWN);
}

void Win32TestHost::releaseButton ()
{
	send (MOUSEEVENTF_LEFTUP);
}

void Win32TestHost::click (HWND window, int x, int y)
{
	moveTo (window, x, y);
	pressButton ();
	releaseButton ();
	runFor (60);
}

void Win32TestHost::rightClick (HWND window, int x, int y)
{
	moveTo (window, x, y);
	send (MOUSEEVENTF_RIGHTDOWN);
	send (MOUSEEVENTF_RIGHTUP);
	runFor (60);
}

void Win32TestHost::doubleClick (HWND window, int x, int y)
{
	moveTo (window, x, y);
	// The messages Windows sends for a double click, posted: whether Wine makes a double click
	// of two clicks through SendInput depends on how fast a busy machine delivers them.
	for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
	{
		const WPARAM buttons = message == WM_LBUTTONUP ? 0 : MK_LBUTTON;
		PostMessageW (window, message, buttons, MAKELPARAM (x, y));
		runFor (20);
	}
	runFor (60);
}

void Win32TestHost::wheel (HWND window, int x, int y, int notches)
{
	moveTo (window, x, y);
	send (MOUSEEVENTF_WHEEL, notches * WHEEL_DELTA);
	runFor (60);
}

void Win32TestHost::dragWithKeys (HWND window, int x, int y, int dy, WPARAM keys)
{
	auto post = [&] (UINT message, WPARAM buttons, int atY) {
		PostMessageW (window, message, keys | buttons, MAKELPARAM (x, atY));
		runFor (20);
	};
	post (WM_LBUTTONDOWN, MK_LBUTTON, y);
	post (WM_MOUSEMOVE, MK_LBUTTON, y + dy / 2);
	post (WM_MOUSEMOVE, MK_LBUTTON, y + dy);
	post (WM_LBUTTONUP, 0, y + dy);
	runFor (40);
}

std::vector<uint32_t> Win32TestHost::capture (HWND window, int& width, int& height) const
{
	// No picture, no size: width and height are 0 unless the pixels could be read.
	std::vector<uint32_t> pixels;
	width = height = 0;
	RECT client;
	if (!GetClientRect (window, &client))
		return pixels;
	const int clientWidth = client.right;
	const int clientHeight = client.bottom;
	BITMAPINFO info {};
	info.bmiHeader.biSize = sizeof (info.bmiHeader);
	info.bmiHeader.biWidth = clientWidth;
	info.bmiHeader.biHeight = -clientHeight;  // top row first
	info.bmiHeader.biPlanes = 1;
	info.bmiHeader.biBitCount = 32;
	info.bmiHeader.biCompression = BI_RGB;
	void* bits = nullptr;
	HDC windowContext = GetDC (window);
	HDC memoryContext = CreateCompatibleDC (windowContext);
	HBITMAP bitmap = CreateDIBSection (windowContext, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
	if (bitmap)
	{
		HGDIOBJ previous = SelectObject (memoryContext, bitmap);
		if (BitBlt (memoryContext, 0, 0, clientWidth, clientHeight, windowContext, 0, 0, SRCCOPY))
		{
			GdiFlush ();
			const auto* data = static_cast<const uint32_t*> (bits);
			for (int i = 0; i < clientWidth * clientHeight; ++i)
				pixels.push_back (data[i] & 0xffffff);
			width = clientWidth;
			height = clientHeight;
		}
		SelectObject (memoryContext, previous);
		DeleteObject (bitmap);
	}
	DeleteDC (memoryContext);
	ReleaseDC (window, windowContext);
	return pixels;
}

ViewRect Win32TestHost::resizeWindow (IPlugView& view, int width, int height)
{
	ViewRect size (0, 0, width, height);
	view.checkSizeConstraint (&size);
	resizeParent (size.getWidth (), size.getHeight ());
	view.onSize (&size);
	runFor (60);
	return size;
}

void Win32TestHost::resizeParent (int width, int height)
{
	// a popup window without a frame: the client area is the window
	SetWindowPos (parent, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

ViewRect Win32TestHost::sizeOf (HWND window) const
{
	RECT client {};
	GetClientRect (window, &client);
	return ViewRect (0, 0, client.right, client.bottom);
}

tresult PLUGIN_API Win32TestHost::resizeView (IPlugView* view, ViewRect* newSize)
{
	if (!view || !newSize)
		return kInvalidArgument;
	resizeRequests.push_back (*newSize);
	if (resizeAnswer == ResizeAnswer::refuse)
		return kResultFalse;
	resizeParent (newSize->getWidth (), newSize->getHeight ());
	return resizeAnswer == ResizeAnswer::resize ? view->onSize (newSize) : kResultTrue;
}

tresult PLUGIN_API Win32TestHost::queryInterface (const TUID iid, void** obj)
{
	QUERY_INTERFACE (iid, obj, FUnknown::iid, IPlugFrame)
	QUERY_INTERFACE (iid, obj, IPlugFrame::iid, IPlugFrame)
	*obj = nullptr;
	return kNoInterface;
}

} // namespace VeluneTest
