#include "ownx11window.h"

#include <cstdlib>

namespace velune {
namespace lv2 {

std::unique_ptr<OwnX11Window> OwnX11Window::create ()
{
	xcb_connection_t* connection = xcb_connect (nullptr, nullptr);
	if (xcb_connection_has_error (connection))
	{
		xcb_disconnect (connection);
		return nullptr;
	}
	std::unique_ptr<OwnX11Window> window (new OwnX11Window (connection));
	if (!window->open ())
		return nullptr;
	return window;
}

bool OwnX11Window::open ()
{
	const xcb_screen_t* screen = xcb_setup_roots_iterator (xcb_get_setup (connection)).data;
	if (!screen)
		return false;
	root = screen->root;
	window = xcb_generate_id (connection);
	// no events but the window manager's client messages, which reach the window's own
	// client anyway
	const uint32_t values[] = {screen->black_pixel};
	auto cookie = xcb_create_window_checked (connection, XCB_COPY_FROM_PARENT, window, root, 0, 0, 1, 1, 0,
	                                         XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
	                                         XCB_CW_BACK_PIXEL, values);
	if (auto error = xcb_request_check (connection, cookie))
	{
		std::free (error);
		window = 0;
		return false;
	}
	return true;
}

OwnX11Window::~OwnX11Window () noexcept
{
	if (window)
	{
		xcb_destroy_window (connection, window);
		// the window is gone from the server before the host goes on
		roundTrip ();
	}
	xcb_disconnect (connection);
}

void OwnX11Window::map ()
{
	xcb_map_window (connection, window);
	xcb_flush (connection);
}

void OwnX11Window::unmap ()
{
	xcb_unmap_window (connection, window);
	xcb_flush (connection);
}

void OwnX11Window::raise ()
{
	const uint32_t above = XCB_STACK_MODE_ABOVE;
	xcb_map_window (connection, window);
	xcb_configure_window (connection, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
	xcb_flush (connection);
}

bool OwnX11Window::resize (int width, int height)
{
	constexpr int kLargest = 32767;
	if (width < 1 || height < 1 || width > kLargest || height > kLargest)
		return false;
	const uint32_t size[] = {static_cast<uint32_t> (width), static_cast<uint32_t> (height)};
	xcb_configure_window (connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
	xcb_flush (connection);
	return true;
}

void OwnX11Window::reparent (xcb_window_t parent)
{
	xcb_reparent_window (connection, window, parent == XCB_NONE ? root : parent, 0, 0);
	roundTrip ();
}

void OwnX11Window::roundTrip ()
{
	std::free (xcb_get_input_focus_reply (connection, xcb_get_input_focus (connection), nullptr));
}

} // namespace lv2
} // namespace velune
