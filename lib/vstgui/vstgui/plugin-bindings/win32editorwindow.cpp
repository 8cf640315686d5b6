#include "win32editorwindow.h"

#include "../lib/cframe.h"
#include "../lib/platform/win32/d2ddrawcontext.h"
#include "../lib/vstguiinit.h"

#include <windowsx.h>

#include <cmath>

namespace VSTGUI {

namespace {

constexpr const wchar_t* kWindowClass = L"VSTGUIEditorWindow";
constexpr UINT_PTR kTimerId = 1;

/** The module that owns the window class: the one given to VSTGUI::init, else the module
    holding this code. */
HINSTANCE classInstance ()
{
	if (auto handle = getModuleHandle ())
		return static_cast<HINSTANCE> (handle);
	HMODULE module = nullptr;
	GetModuleHandleExW (GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
	                    reinterpret_cast<LPCWSTR> (&classInstance), &module);
	return module;
}

/** The window class lives while windows of it exist, so that no class of an unloaded module
    is left behind. */
int liveWindows = 0;

bool registerClass (WNDPROC procedure)
{
	if (liveWindows++ > 0)
		return true;
	WNDCLASSEXW windowClass {};
	windowClass.cbSize = sizeof (windowClass);
	windowClass.style = CS_DBLCLKS;
	windowClass.lpfnWndProc = procedure;
	windowClass.hInstance = classInstance ();
	windowClass.hCursor = LoadCursor (nullptr, IDC_ARROW);
	windowClass.lpszClassName = kWindowClass;
	if (RegisterClassExW (&windowClass) || GetLastError () == ERROR_CLASS_ALREADY_EXISTS)
		return true;
	--liveWindows;
	return false;
}

void unregisterClass ()
{
	if (--liveWindows == 0)
		UnregisterClassW (kWindowClass, classInstance ());
}

/** The CButton flags of the keys and buttons in a mouse message's wParam. */
int32_t stateFlags (WPARAM keys)
{
	int32_t state = 0;
	if (keys & MK_SHIFT)
		state |= kShift;
	if (keys & MK_CONTROL)
		state |= kControl;
	if (GetKeyState (VK_MENU) < 0)
		state |= kAlt;
	if (keys & MK_LBUTTON)
		state |= kLButton;
	if (keys & MK_MBUTTON)
		state |= kMButton;
	if (keys & MK_RBUTTON)
		state |= kRButton;
	return state;
}

/** The DPI of `window`'s monitor as the process's DPI awareness sees it: GetDpiForWindow
    where Windows has it (10, version 1607 on), else the screen's. */
UINT dpiOf (HWND window)
{
	using GetDpiForWindowFunction = UINT (WINAPI*) (HWND);
	static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFunction> (
	    reinterpret_cast<void*> (GetProcAddress (GetModuleHandleW (L"user32.dll"), "GetDpiForWindow")));
	if (getDpiForWindow)
		if (const UINT dpi = getDpiForWindow (window))
			return dpi;
	HDC context = GetDC (window);
	const int dpi = context ? GetDeviceCaps (context, LOGPIXELSX) : 0;
	if (context)
		ReleaseDC (window, context);
	return dpi > 0 ? static_cast<UINT> (dpi) : USER_DEFAULT_SCREEN_DPI;
}

/** The CButton flags of the modifier keys held now. */
int32_t keyModifiers ()
{
	int32_t modifiers = 0;
	if (GetKeyState (VK_SHIFT) < 0)
		modifiers |= kShift;
	if (GetKeyState (VK_CONTROL) < 0)
		modifiers |= kControl;
	if (GetKeyState (VK_MENU) < 0)
		modifiers |= kAlt;
	return modifiers;
}

VirtualKey virtualKeyOf (WPARAM key)
{
	switch (key)
	{
		case VK_RETURN: return VirtualKey::Enter;
		case VK_ESCAPE: return VirtualKey::Escape;
		case VK_TAB: return VirtualKey::Tab;
		case VK_BACK: return VirtualKey::Backspace;
		case VK_DELETE: return VirtualKey::Delete;
		case VK_LEFT: return VirtualKey::Left;
		case VK_RIGHT: return VirtualKey::Right;
		case VK_UP: return VirtualKey::Up;
		case VK_DOWN: return VirtualKey::Down;
		case VK_HOME: return VirtualKey::Home;
		case VK_END: return VirtualKey::End;
		case VK_PRIOR: return VirtualKey::PageUp;
		case VK_NEXT: return VirtualKey::PageDown;
		default: return VirtualKey::None;
	}
}

int32_t buttonOf (UINT message)
{
	switch (message)
	{
		case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_LBUTTONUP: return kLButton;
		case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: case WM_MBUTTONUP: return kMButton;
		case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: case WM_RBUTTONUP: return kRButton;
		default: return 0;
	}
}

} // namespace

std::unique_ptr<Win32EditorWindow> Win32EditorWindow::create (HWND parent, CFrame* frame,
                                                              const CPoint& pixelSize, double zoom,
                                                              IEditorWindowListener& listener)
{
	if (!frame || !IsWindow (parent) || !Win32Graphics::d2dFactory () || !registerClass (&windowProc))
		return nullptr;
	std::unique_ptr<Win32EditorWindow> editorWindow (new Win32EditorWindow (frame, zoom, listener));
	editorWindow->window = CreateWindowExW (
	    0, kWindowClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0,
	    static_cast<int> (pixelSize.x), static_cast<int> (pixelSize.y), parent, nullptr,
	    classInstance (), editorWindow.get ());
	if (!editorWindow->window)
		return nullptr;
	SetTimer (editorWindow->window, kTimerId, kTimerInterval, nullptr);
	frame->registerFocusObserver (editorWindow.get ());
	frame->invalid ();
	return editorWindow;
}

Win32EditorWindow::Win32EditorWindow (CFrame* frame, double zoom, IEditorWindowListener& listener)
: frame (frame), zoom (zoom), listener (listener)
{
}

Win32EditorWindow::~Win32EditorWindow () noexcept
{
	if (window)
	{
		frame->unregisterFocusObserver (this);
		onFocusViewChanged (frame, nullptr);
		KillTimer (window, kTimerId);
		if (GetCapture () == window)
			ReleaseCapture ();
		SetWindowLongPtrW (window, GWLP_USERDATA, 0);
		DestroyWindow (window);
	}
	target.Reset ();
	unregisterClass ();
}

CPoint Win32EditorWindow::framePoint (LPARAM lParam) const
{
	return {GET_X_LPARAM (lParam) / zoom, GET_Y_LPARAM (lParam) / zoom};
}

void Win32EditorWindow::setGeometry (const CPoint& pixelSize, double newZoom)
{
	zoom = newZoom;
	SetWindowPos (window, nullptr, 0, 0, static_cast<int> (pixelSize.x), static_cast<int> (pixelSize.y),
	              SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
	InvalidateRect (window, nullptr, FALSE);
	frame->takeDirtyRect ();  // all of it is drawn anew
}

double Win32EditorWindow::getSystemScale () const
{
	return dpiOf (window) / static_cast<double> (USER_DEFAULT_SCREEN_DPI);
}

LRESULT CALLBACK Win32EditorWindow::windowProc (HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam)
{
	if (message == WM_NCCREATE)
	{
		auto created = reinterpret_cast<const CREATESTRUCTW*> (lParam);
		SetWindowLongPtrW (window, GWLP_USERDATA, reinterpret_cast<LONG_PTR> (created->lpCreateParams));
	}
	auto editorWindow = reinterpret_cast<Win32EditorWindow*> (GetWindowLongPtrW (window, GWLP_USERDATA));
	if (!editorWindow || !editorWindow->window)
		return DefWindowProcW (window, message, wParam, lParam);
	return editorWindow->handleMessage (message, wParam, lParam);
}

LRESULT Win32EditorWindow::handleMessage (UINT message, WPARAM wParam, LPARAM lParam)
{
	switch (message)
	{
		case WM_PAINT:
			paint ();
			return 0;
		case WM_ERASEBKGND:
			return 1;
		case WM_TIMER:
			if (wParam != kTimerId)
				break;
			listener.onWindowIdle ();
			invalidateChanges ();
			return 0;
		case WM_DPICHANGED:
		case WM_DPICHANGED_AFTERPARENT:
			listener.onSystemScaleChanged (getSystemScale ());
			return 0;
		case WM_LBUTTONDOWN: case WM_MBUTTONDOWN: case WM_RBUTTONDOWN:
		case WM_LBUTTONDBLCLK: case WM_MBUTTONDBLCLK: case WM_RBUTTONDBLCLK:
		case WM_LBUTTONUP: case WM_MBUTTONUP: case WM_RBUTTONUP:
			handleButton (message, wParam, lParam);
			return 0;
		case WM_MOUSEMOVE:
		{
			if (!trackingMouseLeave)
			{
				TRACKMOUSEEVENT track {sizeof (track), TME_LEAVE, window, 0};
				trackingMouseLeave = TrackMouseEvent (&track) != FALSE;
			}
			CPoint where = framePoint (lParam);
			frame->onMouseMoved (where, stateFlags (wParam));
			invalidateChanges ();
			return 0;
		}
		case WM_MOUSEWHEEL:
		{
			POINT screen {GET_X_LPARAM (lParam), GET_Y_LPARAM (lParam)};
			ScreenToClient (window, &screen);
			const float distance = static_cast<float> (GET_WHEEL_DELTA_WPARAM (wParam)) / WHEEL_DELTA;
			const CButtonState modifiers =
			    CButtonState (stateFlags (GET_KEYSTATE_WPARAM (wParam))).getModifierState ();
			if (frame->onWheel (CPoint (screen.x / zoom, screen.y / zoom), distance, modifiers))
			{
				invalidateChanges ();
				return 0;
			}
			break;
		}
		case WM_MOUSELEAVE:
			trackingMouseLeave = false;
			frame->onMouseExited ();
			return 0;
		case WM_GETDLGCODE:
			// every key, also inside a host's dialog
			return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS;
		case WM_KEYDOWN:
		case WM_KEYUP:
			if (handleVirtualKey (wParam, message == WM_KEYDOWN))
				return 0;
			break;
		case WM_CHAR:
			if (handleCharacter (static_cast<wchar_t> (wParam)))
				return 0;
			break;
		case WM_KILLFOCUS:
			// the focus went elsewhere: a text field is done
			if (tookFocus && reinterpret_cast<HWND> (wParam) != window)
			{
				tookFocus = false;
				frame->setFocusView (nullptr);
				invalidateChanges ();
			}
			return 0;
		case WM_CAPTURECHANGED:
			// the capture taken away mid-drag ends the gesture where the mouse was last seen
			if (pressedButton && reinterpret_cast<HWND> (lParam) != window)
			{
				DWORD position = GetMessagePos ();
				POINT point {GET_X_LPARAM (position), GET_Y_LPARAM (position)};
				ScreenToClient (window, &point);
				CPoint where (point.x / zoom, point.y / zoom);
				const int32_t button = pressedButton;
				pressedButton = 0;
				frame->onMouseUp (where, button);
				invalidateChanges ();
			}
			return 0;
		default: break;
	}
	return DefWindowProcW (window, message, wParam, lParam);
}

void Win32EditorWindow::handleButton (UINT message, WPARAM wParam, LPARAM lParam)
{
	CPoint where = framePoint (lParam);
	const int32_t button = buttonOf (message);
	const int32_t modifiers = CButtonState (stateFlags (wParam)).getModifierState ();
	if (message == WM_LBUTTONUP || message == WM_MBUTTONUP || message == WM_RBUTTONUP)
	{
		if (button == pressedButton)
		{
			pressedButton = 0;
			ReleaseCapture ();  // WM_CAPTURECHANGED sees no pressed button now
			frame->onMouseUp (where, button | modifiers);
		}
	}
	else
	{
		const bool doubleClick =
		    message == WM_LBUTTONDBLCLK || message == WM_MBUTTONDBLCLK || message == WM_RBUTTONDBLCLK;
		if (!pressedButton)
		{
			pressedButton = button;
			SetCapture (window);
		}
		frame->onMouseDown (where, button | modifiers | (doubleClick ? kDoubleClick : 0));
	}
	invalidateChanges ();
}

bool Win32EditorWindow::handleVirtualKey (WPARAM key, bool press)
{
	KeyEvent event;
	event.virtualKey = virtualKeyOf (key);
	if (event.virtualKey == VirtualKey::None)
		return false;  // typed text comes as WM_CHAR
	event.modifiers = keyModifiers ();
	const bool used = press ? frame->onKeyDown (event) : frame->onKeyUp (event);
	invalidateChanges ();
	return used;
}

bool Win32EditorWindow::handleCharacter (wchar_t unit)
{
	if (unit >= 0xd800 && unit < 0xdc00)
	{
		highSurrogate = unit;
		return true;
	}
	wchar_t units[2] = {unit, 0};
	int count = 1;
	if (unit >= 0xdc00 && unit < 0xe000)
	{
		if (!highSurrogate)
			return false;
		units[0] = highSurrogate;
		units[1] = unit;
		count = 2;
	}
	highSurrogate = 0;
	// control characters (Enter, Tab, Ctrl with a letter) came as virtual keys or type nothing
	if (count == 1 && (unit < 0x20 || unit == 0x7f))
		return false;
	char text[8];
	const int length = WideCharToMultiByte (CP_UTF8, 0, units, count, text, sizeof (text), nullptr, nullptr);
	if (length <= 0)
		return false;
	KeyEvent event;
	event.text.assign (text, static_cast<size_t> (length));
	event.modifiers = keyModifiers ();
	const bool used = frame->onKeyDown (event);
	invalidateChanges ();
	return used;
}

void Win32EditorWindow::onFocusViewChanged (CFrame*, CView* focusView)
{
	if (focusView && !tookFocus)
	{
		tookFocus = true;
		previousFocus = SetFocus (window);
	}
	else if (!focusView && tookFocus)
	{
		tookFocus = false;
		if (GetFocus () == window)
			SetFocus (IsWindow (previousFocus) ? previousFocus : GetParent (window));
	}
}

void Win32EditorWindow::invalidateChanges ()
{
	const CRect dirty = frame->takeDirtyRect ();
	if (dirty.isEmpty ())
		return;
	RECT pixels {static_cast<LONG> (std::floor (dirty.left * zoom)),
	             static_cast<LONG> (std::floor (dirty.top * zoom)),
	             static_cast<LONG> (std::ceil (dirty.right * zoom)),
	             static_cast<LONG> (std::ceil (dirty.bottom * zoom))};
	InvalidateRect (window, &pixels, FALSE);
}

void Win32EditorWindow::paint ()
{
	PAINTSTRUCT paintStruct;
	HDC context = BeginPaint (window, &paintStruct);
	if (!context)
		return;
	if (!target)
	{
		const auto properties = D2D1::RenderTargetProperties (
		    D2D1_RENDER_TARGET_TYPE_DEFAULT,
		    D2D1::PixelFormat (DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_IGNORE), 96.f, 96.f);
		Win32Graphics::d2dFactory ()->CreateDCRenderTarget (&properties, &target);
	}
	RECT client;
	GetClientRect (window, &client);
	if (target && SUCCEEDED (target->BindDC (context, &client)))
	{
		target->BeginDraw ();
		target->SetTransform (D2D1::Matrix3x2F::Identity ());
		target->Clear (D2D1::ColorF (0.f, 0.f, 0.f));
		{
			D2DDrawContext drawContext (target.Get (), zoom);
			frame->draw (&drawContext);
		}
		if (target->EndDraw () == static_cast<HRESULT> (D2DERR_RECREATE_TARGET))
			target.Reset ();
	}
	EndPaint (window, &paintStruct);
}

} // namespace VSTGUI
