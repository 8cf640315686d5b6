#include "x11testhost.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xtest.h>

namespace VeluneTest {

using namespace Steinberg;

namespace {

long long nowMs ()
{
	using namespace std::chrono;
	return duration_cast<milliseconds> (steady_clock::now ().time_since_epoch ()).count ();
}

/** Reads the display number Xvfb writes on `fd`, waiting at most ten seconds. */
std::string readDisplayNumber (int fd)
{
	std::string number;
	const long long deadline = nowMs () + 10000;
	while (nowMs () < deadline)
	{
		pollfd p {fd, POLLIN, 0};
		if (poll (&p, 1, 100) <= 0)
			continue;
		char c;
		if (read (fd, &c, 1) != 1)
			break;
		if (c == '\n')
			return number;
		number += c;
	}
	return {};
}

} // namespace

XvfbServer::XvfbServer ()
{
	int fds[2];
	if (pipe (fds) != 0)
		return;
	pid = fork ();
	if (pid == 0)
	{
		close (fds[0]);
		int devNull = open ("/dev/null", O_WRONLY);
		dup2 (devNull, STDOUT_FILENO);
		dup2 (devNull, STDERR_FILENO);
		std::string fd = std::to_string (fds[1]);
		execlp ("Xvfb", "Xvfb", "-displayfd", fd.c_str (), "-screen", "0", "2048x1600x24",
		        "-nolisten", "tcp", static_cast<char*> (nullptr));
		_exit (127);
	}
	close (fds[1]);
	std::string number = pid > 0 ? readDisplayNumber (fds[0]) : std::string ();
	close (fds[0]);
	if (number.empty ())
		return;
	display = ":" + number;
	if (const char* old = std::getenv ("DISPLAY"))
	{
		hadDisplay = true;
		previousDisplay = old;
	}
	setenv ("DISPLAY", display.c_str (), 1);
}

XvfbServer::~XvfbServer ()
{
	if (pid > 0)
	{
		kill (pid, SIGTERM);
		waitpid (pid, nullptr, 0);
	}
	if (hadDisplay)
		setenv ("DISPLAY", previousDisplay.c_str (), 1);
	else
		unsetenv ("DISPLAY");
}

X11TestHost::X11TestHost (int width, int height) : connection (xcb_connect (nullptr, nullptr))
{
	if (xcb_connection_has_error (connection))
		throw std::runtime_error ("no X display");
	xcb_screen_t* screen = xcb_setup_roots_iterator (xcb_get_setup (connection)).data;
	root = screen->root;
	parent = xcb_generate_id (connection);
	const uint32_t values[] = {screen->black_pixel};
	xcb_create_window (connection, XCB_COPY_FROM_PARENT, parent, root, 0, 0,
	                   static_cast<uint16_t> (width), static_cast<uint16_t> (height), 0,
	                   XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, values);
	xcb_map_window (connection, parent);
	sync ();
}

X11TestHost::~X11TestHost ()
{
	xcb_destroy_window (connection, parent);
	xcb_flush (connection);
	xcb_disconnect (connection);
}

void X11TestHost::sync () const
{
	std::free (xcb_get_input_focus_reply (connection, xcb_get_input_focus (connection), nullptr));
}

void X11TestHost::runFor (int milliseconds)
{
	const long long end = nowMs () + milliseconds;
	for (long long now = nowMs (); now < end; now = nowMs ())
	{
		long long wait = end - now;
		for (const auto& [handler, timer] : timers)
			wait = std::min (wait, std::max (0LL, timer.due - now));
		std::vector<pollfd> fds;
		for (const auto& [handler, fd] : eventHandlers)
			fds.push_back ({fd, POLLIN, 0});
		poll (fds.data (), fds.size (), static_cast<int> (wait));

		auto handlers = eventHandlers;
		for (size_t i = 0; i < fds.size (); ++i)
			if (fds[i].revents & POLLIN)
				for (const auto& [handler, fd] : handlers)
					if (fd == fds[i].fd && eventHandlers.count (handler))
						handler->onFDIsSet (fd);
		auto due = timers;
		for (auto& [handler, timer] : due)
			if (timer.due <= nowMs () && timers.count (handler))
			{
				timers[handler].due = nowMs () + static_cast<long long> (timer.interval);
				handler->onTimer ();
			}
	}
}

bool X11TestHost::runUntil (const std::function<bool ()>& done, int timeoutMs)
{
	return pollUntil (done, [this] { runFor (10); }, timeoutMs);
}

std::vector<xcb_window_t> X11TestHost::children () const
{
	return childrenOf (parent);
}

void X11TestHost::map (xcb_window_t window)
{
	xcb_map_window (connection, window);
	sync ();
}

void X11TestHost::moveTo (xcb_window_t window, int x, int y)
{
	auto reply = xcb_translate_coordinates_reply (
	    connection,
	    xcb_translate_coordinates (connection, window, root, static_cast<int16_t> (x),
	                               static_cast<int16_t> (y)),
	    nullptr);
	if (!reply)
		return;
	xcb_test_fake_input (connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, reply->dst_x,
	                     reply->dst_y, 0);
	std::free (reply);
	sync ();
}

void X11TestHost::pressButton (int button)
{
	xcb_test_fake_input (connection, XCB_BUTTON_PRESS, static_cast<uint8_t> (button),
	                     XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
	sync ();
}

void X11TestHost::releaseButton (int button)
{
	xcb_test_fake_input (connection, XCB_BUTTON_RELEASE, static_cast<uint8_t> (button),
	                     XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
	sync ();
}

void X11TestHost::click (xcb_window_t window, int x, int y, int button)
{
	moveTo (window, x, y);
	pressButton (button);
	releaseButton (button);
}

void X11TestHost::doubleClick (xcb_window_t window, int x, int y)
{
	moveTo (window, x, y);
	for (uint8_t type : {XCB_BUTTON_PRESS, XCB_BUTTON_RELEASE, XCB_BUTTON_PRESS, XCB_BUTTON_RELEASE})
		xcb_test_fake_input (connection, type, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
	sync ();
}

void X11TestHost::fakeKey (uint8_t type, xcb_keycode_t keycode)
{
	xcb_test_fake_input (connection, type, keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
	sync ();
}

xcb_keycode_t X11TestHost::keycodeOf (xcb_keysym_t keysym, bool& shift) const
{
	const xcb_setup_t* setup = xcb_get_setup (connection);
	const uint8_t count = static_cast<uint8_t> (setup->max_keycode - setup->min_keycode + 1);
	auto mapping = xcb_get_keyboard_mapping_reply (
	    connection, xcb_get_keyboard_mapping (connection, setup->min_keycode, count), nullptr);
	if (!mapping)
		throw std::runtime_error ("no keyboard mapping");
	const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms (mapping);
	const int perKeycode = mapping->keysyms_per_keycode;
	xcb_keycode_t keycode = 0;
	for (int i = 0; i < count * perKeycode && !keycode; ++i)
	{
		const int level = i % perKeycode;
		if (keysyms[i] == keysym && level < 2)
		{
			keycode = static_cast<xcb_keycode_t> (setup->min_keycode + i / perKeycode);
			shift = level == 1;
		}
	}
	std::free (mapping);
	return keycode;
}

void X11TestHost::tapKey (xcb_keysym_t keysym, bool shift)
{
	bool shifted = false, unused = false;
	const xcb_keycode_t keycode = keycodeOf (keysym, shifted);
	const xcb_keycode_t shiftKeycode = keycodeOf (0xffe1, unused);  // Shift_L
	if (!keycode || !shiftKeycode)
		throw std::runtime_error ("no key for keysym " + std::to_string (keysym));
	shift = shift || shifted;
	if (shift)
		fakeKey (XCB_KEY_PRESS, shiftKeycode);
	fakeKey (XCB_KEY_PRESS, keycode);
	fakeKey (XCB_KEY_RELEASE, keycode);
	if (shift)
		fakeKey (XCB_KEY_RELEASE, shiftKeycode);
}

void X11TestHost::tapKeyWith (const std::vector<xcb_keysym_t>& modifiers, xcb_keysym_t keysym)
{
	std::vector<xcb_keycode_t> held;
	for (xcb_keysym_t modifier : modifiers)
	{
		bool unused = false;
		held.push_back (keycodeOf (modifier, unused));
		if (!held.back ())
			throw std::runtime_error ("no key for keysym " + std::to_string (modifier));
	}
	for (xcb_keycode_t keycode : held)
		fakeKey (XCB_KEY_PRESS, keycode);
	tapKey (keysym);
	for (auto keycode = held.rbegin (); keycode != held.rend (); ++keycode)
		fakeKey (XCB_KEY_RELEASE, *keycode);
}

void X11TestHost::typeText (const std::string& text)
{
	// printable ASCII has keysyms of its own codes
	for (char c : text)
		tapKey (static_cast<xcb_keysym_t> (static_cast<unsigned char> (c)));
}

xcb_window_t X11TestHost::inputFocus () const
{
	auto reply = xcb_get_input_focus_reply (connection, xcb_get_input_focus (connection), nullptr);
	const xcb_window_t focus = reply ? reply->focus : XCB_NONE;
	std::free (reply);
	return focus;
}

void X11TestHost::focus (xcb_window_t window)
{
	xcb_set_input_focus (connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
	sync ();
}

xcb_atom_t X11TestHost::atom (const char* name) const
{
	auto reply = xcb_intern_atom_reply (
	    connection, xcb_intern_atom (connection, 0, static_cast<uint16_t> (std::strlen (name)), name), nullptr);
	const xcb_atom_t result = reply ? reply->atom : static_cast<xcb_atom_t> (XCB_ATOM_NONE);
	std::free (reply);
	return result;
}

std::string X11TestHost::textProperty (xcb_window_t window, xcb_atom_t property) const
{
	auto reply = xcb_get_property_reply (
	    connection, xcb_get_property (connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096),
	    nullptr);
	std::string text;
	if (reply && reply->format == 8)
		text.assign (static_cast<const char*> (xcb_get_property_value (reply)),
		             static_cast<size_t> (xcb_get_property_value_length (reply)));
	std::free (reply);
	return text;
}

std::string X11TestHost::titleOf (xcb_window_t window) const
{
	const std::string title = textProperty (window, atom ("_NET_WM_NAME"));
	return title.empty () ? textProperty (window, XCB_ATOM_WM_NAME) : title;
}

std::string X11TestHost::classOf (xcb_window_t window) const
{
	std::string names = textProperty (window, XCB_ATOM_WM_CLASS);
	if (!names.empty () && names.back () == '\0')
		names.pop_back ();
	return names;
}

std::vector<xcb_window_t> X11TestHost::childrenOf (xcb_window_t window) const
{
	std::vector<xcb_window_t> result;
	auto reply = xcb_query_tree_reply (connection, xcb_query_tree (connection, window), nullptr);
	if (!reply)
		return result;
	auto list = xcb_query_tree_children (reply);
	result.assign (list, list + xcb_query_tree_children_length (reply));
	std::free (reply);
	return result;
}

std::vector<xcb_window_t> X11TestHost::windowsTitled (const std::string& titlePart) const
{
	std::vector<xcb_window_t> found;
	std::vector<xcb_window_t> level = childrenOf (root);
	while (!level.empty ())
	{
		std::vector<xcb_window_t> next;
		for (xcb_window_t window : level)
		{
			if (titleOf (window).find (titlePart) != std::string::npos)
				found.push_back (window);
			for (xcb_window_t child : childrenOf (window))
				next.push_back (child);
		}
		level = std::move (next);
	}
	return found;
}

bool X11TestHost::isViewable (xcb_window_t window) const
{
	auto reply = xcb_get_window_attributes_reply (connection, xcb_get_window_attributes (connection, window), nullptr);
	const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
	std::free (reply);
	return viewable;
}

void X11TestHost::closeAsWindowManager (xcb_window_t window)
{
	xcb_client_message_event_t message {};
	message.response_type = XCB_CLIENT_MESSAGE;
	message.format = 32;
	message.window = window;
	message.type = atom ("WM_PROTOCOLS");
	message.data.data32[0] = atom ("WM_DELETE_WINDOW");
	message.data.data32[1] = XCB_CURRENT_TIME;
	xcb_send_event (connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*> (&message));
	sync ();
}

ViewRect X11TestHost::resizeWindow (IPlugView& view, int width, int height)
{
	ViewRect size (0, 0, width, height);
	view.checkSizeConstraint (&size);
	resizeParent (size.getWidth (), size.getHeight ());
	view.onSize (&size);
	return size;
}

void X11TestHost::resizeParent (int width, int height)
{
	const uint32_t values[2] = {static_cast<uint32_t> (width), static_cast<uint32_t> (height)};
	xcb_configure_window (connection, parent, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
	sync ();
}

ViewRect X11TestHost::sizeOf (xcb_window_t window) const
{
	ViewRect size;
	if (auto geometry = xcb_get_geometry_reply (connection, xcb_get_geometry (connection, window), nullptr))
	{
		size = ViewRect (0, 0, geometry->width, geometry->height);
		std::free (geometry);
	}
	return size;
}

ViewRect X11TestHost::geometryOf (xcb_window_t window) const
{
	ViewRect rect;
	if (auto geometry = xcb_get_geometry_reply (connection, xcb_get_geometry (connection, window), nullptr))
	{
		rect = ViewRect (geometry->x, geometry->y, geometry->x + geometry->width, geometry->y + geometry->height);
		std::free (geometry);
	}
	return rect;
}

std::vector<uint32_t> X11TestHost::captureArea (xcb_window_t window, int left, int top, int right,
                                                int bottom) const
{
	int width = 0, height = 0;
	const auto pixels = capture (window, width, height);
	std::vector<uint32_t> result;
	for (int y = top; y < bottom && y < height; ++y)
		for (int x = left; x < right && x < width; ++x)
			result.push_back (pixels[static_cast<size_t> (y * width + x)]);
	return result;
}

Picture X11TestHost::picture (xcb_window_t window) const
{
	Picture result;
	result.pixels = capture (window, result.width, result.height);
	return result;
}

std::vector<uint32_t> X11TestHost::capture (xcb_window_t window, int& width, int& height) const
{
	// A window that is not mapped (yet) or changes its size meanwhile gives no picture:
	// then no pixels, and a size of 0 x 0 to go with them.
	std::vector<uint32_t> pixels;
	width = height = 0;
	auto geometry = xcb_get_geometry_reply (connection, xcb_get_geometry (connection, window), nullptr);
	if (!geometry)
		return pixels;
	const int windowWidth = geometry->width;
	const int windowHeight = geometry->height;
	std::free (geometry);
	auto image = xcb_get_image_reply (
	    connection,
	    xcb_get_image (connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
	                   static_cast<uint16_t> (windowWidth), static_cast<uint16_t> (windowHeight), ~0u),
	    nullptr);
	if (!image)
		return pixels;
	const auto* data = reinterpret_cast<const uint32_t*> (xcb_get_image_data (image));
	if (xcb_get_image_data_length (image) >= windowWidth * windowHeight * 4)
	{
		pixels.assign (data, data + windowWidth * windowHeight);
		for (uint32_t& pixel : pixels)
			pixel &= 0xffffff;
		width = windowWidth;
		height = windowHeight;
	}
	std::free (image);
	return pixels;
}

std::vector<Linux::TimerInterval> X11TestHost::timerIntervals () const
{
	std::vector<Linux::TimerInterval> result;
	for (const auto& [handler, timer] : timers)
		result.push_back (timer.interval);
	return result;
}

tresult PLUGIN_API X11TestHost::resizeView (IPlugView* view, ViewRect* newSize)
{
	if (!view || !newSize)
		return kInvalidArgument;
	resizeRequests.push_back (*newSize);
	if (resizeAnswer == ResizeAnswer::refuse)
		return kResultFalse;
	resizeParent (newSize->getWidth (), newSize->getHeight ());
	return resizeAnswer == ResizeAnswer::resize ? view->onSize (newSize) : kResultTrue;
}

tresult PLUGIN_API X11TestHost::registerEventHandler (Linux::IEventHandler* handler,
                                                      Linux::FileDescriptor fd)
{
	if (!handler || eventHandlers.count (handler))
		return kInvalidArgument;
	handler->addRef ();
	eventHandlers[handler] = fd;
	return kResultTrue;
}

tresult PLUGIN_API X11TestHost::unregisterEventHandler (Linux::IEventHandler* handler)
{
	if (!eventHandlers.erase (handler))
		return kInvalidArgument;
	handler->release ();
	return kResultTrue;
}

tresult PLUGIN_API X11TestHost::registerTimer (Linux::ITimerHandler* handler,
                                               Linux::TimerInterval milliseconds)
{
	if (!handler || timers.count (handler) || milliseconds == 0)
		return kInvalidArgument;
	handler->addRef ();
	timers[handler] = {milliseconds, nowMs () + static_cast<long long> (milliseconds)};
	return kResultTrue;
}

tresult PLUGIN_API X11TestHost::unregisterTimer (Linux::ITimerHandler* handler)
{
	if (!timers.erase (handler))
		return kInvalidArgument;
	handler->release ();
	return kResultTrue;
}

tresult PLUGIN_API X11TestHost::queryInterface (const TUID iid, void** obj)
{
	QUERY_INTERFACE (iid, obj, FUnknown::iid, IPlugFrame)
	QUERY_INTERFACE (iid, obj, IPlugFrame::iid, IPlugFrame)
	QUERY_INTERFACE (iid, obj, Linux::IRunLoop::iid, Linux::IRunLoop)
	*obj = nullptr;
	return kNoInterface;
}

} // namespace VeluneTest
