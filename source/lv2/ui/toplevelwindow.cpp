#include "toplevelwindow.h"

#include <array>
#include <cstdlib>
#include <cstring>

namespace velune {
namespace lv2 {

namespace {

/** The program class of the window (WM_CLASS: instance and class name). */
constexpr char kWindowClass[] = "olvana-velune\0Olvana Velune";

} // namespace

std::unique_ptr<TopLevelWindow> TopLevelWindow::create (const std::string& title)
{
	xcb_connection_t* connection = xcb_connect (nullptr, nullptr);
	if (xcb_connection_has_error (connection))
	{
		xcb_disconnect (connection);
		return nullptr;
	}
	std::unique_ptr<TopLevelWindow> window (new TopLevelWindow (connection));
	if (!window->open (title))
		return nullptr;
	return window;
}

bool TopLevelWindow::open (const std::string& title)
{
	const xcb_screen_t* screen = xcb_setup_roots_iterator (xcb_get_setup (connection)).data;
	if (!screen)
		return false;
	const char* atomNames[] = {"WM_PROTOCOLS", "WM_DELETE_WINDOW", "_NET_WM_NAME", "UTF8_STRING"};
	std::array<xcb_intern_atom_cookie_t, 4> cookies;
	for (size_t i = 0; i < cookies.size (); ++i)
		cookies[i] = xcb_intern_atom (connection, 0, static_cast<uint16_t> (std::strlen (atomNames[i])),
		                              atomNames[i]);
	std::array<xcb_atom_t, 4> atoms;
	for (size_t i = 0; i < cookies.size (); ++i)
	{
		auto reply = xcb_intern_atom_reply (connection, cookies[i], nullptr);
		atoms[i] = reply ? reply->atom : static_cast<xcb_atom_t> (XCB_ATOM_NONE);
		std::free (reply);
	}
	protocolsAtom = atoms[0];
	deleteWindowAtom = atoms[1];
	if (protocolsAtom == XCB_ATOM_NONE || deleteWindowAtom == XCB_ATOM_NONE)
		return false;

	window = xcb_generate_id (connection);
	// black where the editor does not cover the window; no events but the window
	// manager's client messages, which reach the window's own client anyway
	const uint32_t values[] = {screen->black_pixel};
	auto cookie = xcb_create_window_checked (connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0,
	                                         1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
	                                         XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, values);
	if (auto error = xcb_request_check (connection, cookie))
	{
		std::free (error);
		window = 0;
		return false;
	}
	xcb_change_property (connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
	                     static_cast<uint32_t> (title.size ()), title.data ());
	xcb_change_property (connection, XCB_PROP_MODE_REPLACE, window, atoms[2], atoms[3], 8,
	                     static_cast<uint32_t> (title.size ()), title.data ());
	xcb_change_property (connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
	                     sizeof (kWindowClass), kWindowClass);
	xcb_change_property (connection, XCB_PROP_MODE_REPLACE, window, protocolsAtom, XCB_ATOM_ATOM, 32, 1,
	                     &deleteWindowAtom);
	xcb_flush (connection);
	return true;
}

TopLevelWindow::~TopLevelWindow () noexcept
{
	if (window)
	{
		xcb_destroy_window (connection, window);
		// a round trip: the window is gone from the server before the host goes on
		std::free (xcb_get_input_focus_reply (connection, xcb_get_input_focus (connection), nullptr));
	}
	xcb_disconnect (connection);
}

void TopLevelWindow::show ()
{
	const uint32_t above = XCB_STACK_MODE_ABOVE;
	xcb_map_window (connection, window);
	xcb_configure_window (connection, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
	xcb_flush (connection);
}

void TopLevelWindow::hide ()
{
	xcb_unmap_window (connection, window);
	xcb_flush (connection);
}

bool TopLevelWindow::resize (int width, int height)
{
	constexpr int kLargest = 32767;
	if (width < 1 || height < 1 || width > kLargest || height > kLargest)
		return false;
	const uint32_t size[] = {static_cast<uint32_t> (width), static_cast<uint32_t> (height)};
	xcb_configure_window (connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
	xcb_flush (connection);
	return true;
}

bool TopLevelWindow::takeCloseRequest ()
{
	bool closeRequested = false;
	while (auto event = xcb_poll_for_event (connection))
	{
		if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE)
		{
			const auto& message = *reinterpret_cast<const xcb_client_message_event_t*> (event);
			if (message.window == window && message.type == protocolsAtom && message.format == 32 &&
			    message.data.data32[0] == deleteWindowAtom)
				closeRequested = true;
		}
		std::free (event);
	}
	return closeRequested;
}

} // namespace lv2
} // namespace velune
