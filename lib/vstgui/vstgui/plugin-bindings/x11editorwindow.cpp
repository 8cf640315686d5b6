#include "x11editorwindow.h"

#include "../lib/cframe.h"
#include "../lib/platform/cairo/cairodrawcontext.h"

#include <cairo-xcb.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace VSTGUI {

namespace {

constexpr xcb_timestamp_t kDoubleClickTime = 400; // ms
constexpr CCoord kDoubleClickDistance = 4.;       // pixels
constexpr uint32_t kXEmbedMapped = 1;

xcb_visualtype_t* findVisual (xcb_connection_t* connection, xcb_visualid_t id)
{
	for (auto screens = xcb_setup_roots_iterator (xcb_get_setup (connection)); screens.rem;
	     xcb_screen_next (&screens))
		for (auto depths = xcb_screen_allowed_depths_iterator (screens.data); depths.rem;
		     xcb_depth_next (&depths))
			for (auto visuals = xcb_depth_visuals_iterator (depths.data); visuals.rem;
			     xcb_visualtype_next (&visuals))
				if (visuals.data->visual_id == id)
					return visuals.data;
	return nullptr;
}

xcb_atom_t internAtom (xcb_connection_t* connection, const char* name)
{
	auto reply = xcb_intern_atom_reply (
	    connection, xcb_intern_atom (connection, 0, static_cast<uint16_t> (std::strlen (name)), name),
	    nullptr);
	xcb_atom_t atom = XCB_ATOM_NONE;
	if (reply)
		atom = reply->atom;
	std::free (reply);
	return atom;
}

/** The CButton flags for the X key and button masks in `state`. */
int32_t stateFlags (uint16_t state)
{
	static const std::pair<uint16_t, int32_t> kFlags[] = {
	    {XCB_MOD_MASK_SHIFT, kShift},     {XCB_MOD_MASK_CONTROL, kControl},
	    {XCB_MOD_MASK_1, kAlt},           {XCB_BUTTON_MASK_1, kLButton},
	    {XCB_BUTTON_MASK_2, kMButton},    {XCB_BUTTON_MASK_3, kRButton}};
	int32_t result = 0;
	for (auto [mask, flag] : kFlags)
		if (state & mask)
			result |= flag;
	return result;
}

int32_t modifiers (uint16_t state)
{
	return CButtonState (stateFlags (state)).getModifierState ();
}

int32_t buttonFlag (xcb_button_t button)
{
	switch (button)
	{
		case 1: return kLButton;
		case 2: return kMButton;
		case 3: return kRButton;
		default: return 0;
	}
}

} // namespace

std::unique_ptr<X11EditorWindow> X11EditorWindow::create (xcb_window_t parent, CFrame* frame,
                                                          const CPoint& pixelSize, double zoom,
                                                          X11EventPump& pump,
                                                          IEditorWindowListener& listener,
                                                          bool followParent)
{
	if (!frame || parent == 0)
		return nullptr;
	xcb_connection_t* connection = xcb_connect (nullptr, nullptr);
	if (xcb_connection_has_error (connection))
	{
		xcb_disconnect (connection);
		return nullptr;
	}
	std::unique_ptr<X11EditorWindow> window (
	    new X11EditorWindow (connection, frame, pixelSize, zoom, listener));
	if (!window->open (parent, pump, followParent))
		return nullptr;
	return window;
}

X11EditorWindow::X11EditorWindow (xcb_connection_t* connection, CFrame* frame,
                                  const CPoint& pixelSize, double zoom,
                                  IEditorWindowListener& listener)
: connection (connection), frame (frame), pixelSize (pixelSize), zoom (zoom), listener (listener)
{
}

bool X11EditorWindow::open (xcb_window_t parentWindow, X11EventPump& eventPump, bool followParent)
{
	auto attributes = xcb_get_window_attributes_reply (
	    connection, xcb_get_window_attributes (connection, parentWindow), nullptr);
	if (!attributes)
		return false;
	xcb_visualtype_t* visual = findVisual (connection, attributes->visual);
	std::free (attributes);
	if (!visual)
		return false;

	keyboard = X11Keyboard::create (connection);
	window = xcb_generate_id (connection);
	const uint32_t eventMask = kEventMask;
	auto cookie = xcb_create_window_checked (
	    connection, XCB_COPY_FROM_PARENT, window, parentWindow, 0, 0,
	    static_cast<uint16_t> (pixelSize.x), static_cast<uint16_t> (pixelSize.y), 0,
	    XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &eventMask);
	if (auto error = xcb_request_check (connection, cookie))
	{
		std::free (error);
		window = 0;
		return false;
	}
	parent = parentWindow;
	if (followParent)
	{
		// our own connection's interest in the parent's size; the host's stays as it was
		const uint32_t parentMask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
		xcb_change_window_attributes (connection, parent, XCB_CW_EVENT_MASK, &parentMask);
		followsParent = true;
		if (auto geometry = xcb_get_geometry_reply (connection, xcb_get_geometry (connection, parent), nullptr))
		{
			listener.onParentResized (CPoint (geometry->width, geometry->height));
			std::free (geometry);
		}
	}
	// XEmbed version 0; the embedder maps the window.
	const xcb_atom_t xembedInfo = internAtom (connection, "_XEMBED_INFO");
	const uint32_t xembedData[2] = {0, kXEmbedMapped};
	xcb_change_property (connection, XCB_PROP_MODE_REPLACE, window, xembedInfo, xembedInfo, 32,
	                     2, xembedData);

	surface = cairo_xcb_surface_create (connection, window, visual, static_cast<int> (pixelSize.x),
	                                    static_cast<int> (pixelSize.y));
	if (cairo_surface_status (surface) != CAIRO_STATUS_SUCCESS)
		return false;
	xcb_flush (connection);

	if (!eventPump.start (xcb_get_file_descriptor (connection), kTimerInterval,
	                      [this] { onEvents (); }, [this] { onTimer (); }))
		return false;
	pump = &eventPump;
	frame->registerFocusObserver (this);
	frame->invalid ();
	return true;
}

X11EditorWindow::~X11EditorWindow () noexcept
{
	if (pump)
	{
		pump->stop ();
		frame->unregisterFocusObserver (this);
	}
	onFocusViewChanged (frame, nullptr);
	if (surface)
	{
		// The cairo device keeps the connection; finish it before the connection goes.
		cairo_device_t* device = cairo_device_reference (cairo_surface_get_device (surface));
		cairo_surface_destroy (surface);
		if (device)
		{
			cairo_device_finish (device);
			cairo_device_destroy (device);
		}
	}
	if (window)
	{
		xcb_destroy_window (connection, window);
		// a round trip: the window is gone from the server before the host goes on
		std::free (xcb_get_input_focus_reply (connection, xcb_get_input_focus (connection), nullptr));
	}
	xcb_disconnect (connection);
}

void X11EditorWindow::map ()
{
	xcb_map_window (connection, window);
	xcb_flush (connection);
}

void X11EditorWindow::unmap ()
{
	xcb_unmap_window (connection, window);
	xcb_flush (connection);
}

void X11EditorWindow::setGeometry (const CPoint& newPixelSize, double newZoom)
{
	pixelSize = newPixelSize;
	zoom = newZoom;
	const uint32_t values[2] = {static_cast<uint32_t> (pixelSize.x), static_cast<uint32_t> (pixelSize.y)};
	xcb_configure_window (connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
	                      values);
	cairo_xcb_surface_set_size (surface, static_cast<int> (pixelSize.x), static_cast<int> (pixelSize.y));
	pixelsToRedraw = CRect (CPoint (), pixelSize);
	frame->invalid ();
	xcb_flush (connection);
}

void X11EditorWindow::onEvents ()
{
	while (auto event = xcb_poll_for_event (connection))
	{
		handleEvent (*event);
		std::free (event);
	}
	selectKeys (frame->wantsKeys ());
	paint ();
}

void X11EditorWindow::selectKeys (bool wanted)
{
	// The window takes the keys only while the frame would use them, so that a host's text
	// field, shortcuts and input method keep them while the pointer merely rests here.
	if (wanted == selectingKeys)
		return;
	selectingKeys = wanted;
	const uint32_t mask = kEventMask | (wanted ? kKeyEventMask : 0u);
	xcb_change_window_attributes (connection, window, XCB_CW_EVENT_MASK, &mask);
	xcb_flush (connection);
}

void X11EditorWindow::onTimer ()
{
	listener.onWindowIdle ();
	onEvents ();
}

void X11EditorWindow::handleEvent (const xcb_generic_event_t& event)
{
	if (keyboard && keyboard->handleEvent (event))
		return;
	switch (event.response_type & 0x7f)
	{
		case XCB_EXPOSE:
			handleExpose (reinterpret_cast<const xcb_expose_event_t&> (event));
			break;
		case XCB_CONFIGURE_NOTIFY:
		{
			auto& configure = reinterpret_cast<const xcb_configure_notify_event_t&> (event);
			if (followsParent && configure.window == parent)
				listener.onParentResized (CPoint (configure.width, configure.height));
			break;
		}
		case XCB_BUTTON_PRESS:
			handleButtonPress (reinterpret_cast<const xcb_button_press_event_t&> (event));
			break;
		case XCB_BUTTON_RELEASE:
		{
			auto& release = reinterpret_cast<const xcb_button_release_event_t&> (event);
			if (int32_t button = buttonFlag (release.detail))
			{
				CPoint where = framePoint (release.event_x, release.event_y);
				frame->onMouseUp (where, button | modifiers (release.state));
			}
			break;
		}
		case XCB_MOTION_NOTIFY:
		{
			auto& motion = reinterpret_cast<const xcb_motion_notify_event_t&> (event);
			CPoint where = framePoint (motion.event_x, motion.event_y);
			frame->onMouseMoved (where, stateFlags (motion.state));
			break;
		}
		case XCB_LEAVE_NOTIFY:
			frame->onMouseExited ();
			break;
		case XCB_KEY_PRESS:
		case XCB_KEY_RELEASE:
			handleKey (reinterpret_cast<const xcb_key_press_event_t&> (event),
			           (event.response_type & 0x7f) == XCB_KEY_PRESS);
			break;
		case XCB_FOCUS_OUT:
			handleFocusOut (reinterpret_cast<const xcb_focus_out_event_t&> (event));
			break;
		default: break;
	}
}

void X11EditorWindow::handleButtonPress (const xcb_button_press_event_t& press)
{
	const CPoint where = framePoint (press.event_x, press.event_y);
	const int32_t mods = modifiers (press.state);
	if (press.detail == 4 || press.detail == 5)
	{
		frame->onWheel (where, press.detail == 4 ? 1.f : -1.f, mods);
		return;
	}
	int32_t button = buttonFlag (press.detail);
	if (!button)
		return;
	int32_t state = button | mods;
	if (button == kLButton && lastClickTime != 0 && press.time - lastClickTime <= kDoubleClickTime &&
	    std::abs (press.event_x - lastClickPoint.x) <= kDoubleClickDistance &&
	    std::abs (press.event_y - lastClickPoint.y) <= kDoubleClickDistance)
	{
		state |= kDoubleClick;
		lastClickTime = 0; // a third click starts anew
	}
	else if (button == kLButton)
	{
		lastClickTime = press.time;
		lastClickPoint = CPoint (press.event_x, press.event_y);
	}
	CPoint point = where;
	frame->onMouseDown (point, state);
}

void X11EditorWindow::handleKey (const xcb_key_press_event_t& event, bool press)
{
	bool used = false;
	if (keyboard)
	{
		KeyEvent key = keyboard->keyOf (event.detail);
		key.modifiers = modifiers (event.state);
		if (press)
			used = keysUsed[event.detail] = frame->onKeyDown (key);
		else
			used = frame->onKeyUp (key) || keysUsed[event.detail];
	}
	if (!press)
		keysUsed[event.detail] = false;
	if (used)
		return;
	// for the host's shortcuts, as if this window had not taken the key
	xcb_key_press_event_t forwarded = event;
	forwarded.event = parent;
	xcb_send_event (connection, 1, parent, press ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
	                reinterpret_cast<const char*> (&forwarded));
	xcb_flush (connection);
}

bool X11EditorWindow::hasInputFocus () const
{
	auto reply = xcb_get_input_focus_reply (connection, xcb_get_input_focus (connection), nullptr);
	const bool focused = reply && reply->focus == window;
	std::free (reply);
	return focused;
}

void X11EditorWindow::handleFocusOut (const xcb_focus_out_event_t& event)
{
	// Only a focus that really went elsewhere ends a text field; the server's answer tells
	// an old notification (of the focus given back before a field opened) from a new one.
	if ((event.mode == XCB_NOTIFY_MODE_NORMAL || event.mode == XCB_NOTIFY_MODE_WHILE_GRABBED) &&
	    event.detail != XCB_NOTIFY_DETAIL_INFERIOR &&
	    event.detail != XCB_NOTIFY_DETAIL_POINTER && frame->getFocusView () && !hasInputFocus ())
	{
		tookInputFocus = false;
		frame->setFocusView (nullptr);
	}
}

void X11EditorWindow::onFocusViewChanged (CFrame*, CView* focusView)
{
	selectKeys (frame->wantsKeys ());
	if (focusView && !tookInputFocus)
	{
		auto reply = xcb_get_input_focus_reply (connection, xcb_get_input_focus (connection), nullptr);
		previousFocus = reply ? reply->focus : XCB_NONE;
		std::free (reply);
		xcb_set_input_focus (connection, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
		tookInputFocus = true;
	}
	else if (!focusView && tookInputFocus)
	{
		tookInputFocus = false;
		if (hasInputFocus ())
			xcb_set_input_focus (connection, XCB_INPUT_FOCUS_PARENT, previousFocus, XCB_CURRENT_TIME);
	}
	xcb_flush (connection);
}

void X11EditorWindow::handleExpose (const xcb_expose_event_t& expose)
{
	const CRect exposed (expose.x, expose.y, expose.x + expose.width, expose.y + expose.height);
	pixelsToRedraw.unite (exposed);
	frame->invalidRect (CRect (exposed.left / zoom, exposed.top / zoom, exposed.right / zoom,
	                           exposed.bottom / zoom));
}

void X11EditorWindow::paint ()
{
	const CRect dirty = frame->takeDirtyRect ();
	CRect pixels = pixelsToRedraw;
	pixelsToRedraw = {};
	if (!dirty.isEmpty ())
		pixels.unite (CRect (std::floor (dirty.left * zoom), std::floor (dirty.top * zoom),
		                     std::ceil (dirty.right * zoom), std::ceil (dirty.bottom * zoom)));
	if (pixels.isEmpty () || xcb_connection_has_error (connection))
		return;
	cairo_t* cairo = cairo_create (surface);
	cairo_rectangle (cairo, pixels.left, pixels.top, pixels.getWidth (), pixels.getHeight ());
	cairo_clip (cairo);
	// drawn into a group that starts transparent, which shows black beside the frame
	cairo_push_group (cairo);
	{
		CairoDrawContext context (cairo, zoom);
		frame->draw (&context);
	}
	cairo_pop_group_to_source (cairo);
	cairo_set_operator (cairo, CAIRO_OPERATOR_SOURCE);
	cairo_paint (cairo);
	cairo_destroy (cairo);
	cairo_surface_flush (surface);
	xcb_flush (connection);
}

} // namespace VSTGUI
