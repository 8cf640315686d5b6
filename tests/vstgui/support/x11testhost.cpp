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
	std::vector<xcb_window_t> result;
	auto reply = xcb_query_tree_reply (connection, xcb_query_tree (connection, parent), nullptr);
	if (!reply)
		return result;
	auto list = xcb_query_tree_children (reply);
	result.assign (list, list + xcb_query_tree_children_length (reply));
	std::free (reply);
	return result;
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

void X11TestHost::fakeKey (uint8_t type, xcb_keycode_t keycode)
{
	xcb_test_fake_input (connection, type, keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
	sync ();
}

void X11TestHost::tapKey (xcb_keysym_t keysym, bool shift)
{
	const xcb_setup_t* setup = xcb_get_setup (connection);
	const uint8_t count = static_cast<uint8_t> (setup->max_keycode - setup->min_keycode + 1);
	auto mapping = xcb_get_keyboard_mapping_reply (
	    connection, xcb_get_keyboard_mapping (connection, setup->min_keycode, count), nullptr);
	if (!mapping)
		throw std::runtime_error ("no keyboard mapping");
	const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms (mapping);
	const int perKeycode = mapping->keysyms_per_keycode;
	xcb_keycode_t keycode = 0, shiftKeycode = 0;
	for (int i = 0; i < count * perKeycode; ++i)
	{
		const auto code = static_cast<xcb_keycode_t> (setup->min_keycode + i / perKeycode);
		const int level = i % perKeycode;
		if (keysyms[i] == 0xffe1 && level == 0)  // Shift_L
			shiftKeycode = code;
		if (keysyms[i] == keysym && level < 2 && !keycode)
		{
			keycode = code;
			shift = shift || level == 1;
		}
	}
	std::free (mapping);
	if (!keycode || !shiftKeycode)
		throw std::runtime_error ("no key for keysym " + std::to_string (keysym));
	if (shift)
		fakeKey (XCB_KEY_PRESS, shiftKeycode);
	fakeKey (XCB_KEY_PRESS, keycode);
	fakeKey (XCB_KEY_RELEASE, keycode);
	if (shift)
		fakeKey (XCB_KEY_RELEASE, shiftKeycode);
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
	std::vector<uint32_t> pixels;
	auto geometry = xcb_get_geometry_reply (connection, xcb_get_geometry (connection, window), nullptr);
	if (!geometry)
		return pixels;
	width = geometry->width;
	height = geometry->height;
	std::free (geometry);
	auto image = xcb_get_image_reply (
	    connection,
	    xcb_get_image (connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
	                   static_cast<uint16_t> (width), static_cast<uint16_t> (height), ~0u),
	    nullptr);
	if (!image)
		return pixels;
	const auto* data = reinterpret_cast<const uint32_t*> (xcb_get_image_data (image));
	if (xcb_get_image_data_length (image) >= width * height * 4)
		for (int i = 0; i < width * height; ++i)
			pixels.push_back (data[i] & 0xffffff);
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
