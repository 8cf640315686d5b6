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
	auto window = OwnX11Window::create ();
	if (!window)
		return nullptr;
	std::unique_ptr<TopLevelWindow> topLevel (new TopLevelWindow (std::move (window)));
	if (!topLevel->open (title))
		return nullptr;
	return topLevel;
}

bool TopLevelWindow::open (const std::string& title)
{
	xcb_connection_t* connection = window->getConnection ();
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

	const xcb_window_t id = window->getWindow ();
	xcb_change_property (connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
	                     static_cast<uint32_t> (title.size ()), title.data ());
	xcb_change_property (connection, XCB_PROP_MODE_REPLACE, id, atoms[2], atoms[3], 8,
	                     static_cast<uint32_t> (title.size ()), title.data ());
	xcb_change_property (connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
	                     sizeof (kWindowClass), kWindowClass);
	xcb_change_property (connection, XCB_PROP_MODE_REPLACE, id, protocolsAtom, XCB_ATOM_ATOM, 32, 1,
	                     &deleteWindowAtom);
	xcb_flush (connection);
	return true;
}

bool TopLevelWindow::takeCloseRequest ()
{
	bool closeRequested = false;
	while (auto event = xcb_poll_for_event (window->getConnection ()))
	{
		if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE)
		{
			const auto& message = *reinterpret_cast<const xcb_client_message_event_t*> (event);
			if (message.window == window->getWindow () && message.type == protocolsAtom && message.format == 32 &&
			    message.data.data32[0] == deleteWindowAtom)
				closeRequested = true;
		}
		std::free (event);
	}
	return closeRequested;
}

} // namespace lv2
} // namespace velune
