// The orders in which VST 3 hosts set up an editor's size, as one table that the test host of
// each platform plays (X11: bundleeditor_test.cpp, Windows: win32/win32editor_test.cpp):
// getSize (the host makes its window that size), the content scale, setFrame, attached and
// onSize, with the host's answer to the editor's resizeView. Whatever the order, the editor
// must end whole in the host's window, at a known zoom.
#pragma once

#include "resizeanswer.h"

#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"
#include "vstgui/lib/crect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace VeluneTest {

struct HostCall
{
	enum Kind
	{
		getSize,
		setFrame,
		attached,
		scale,
		onSize,
	};
	Kind kind;
	float factor = 0.f;  // scale: the content scale
	int width = 0;       // onSize: the size given
	int height = 0;
};

struct HostOrder
{
	const char* what;
	std::vector<HostCall> calls;
	ResizeAnswer answer;
	/** The zoom the editor ends at (and its size, the template at that zoom, is the host's
	    window's), multiplied by the system's scale where `timesSystemScale`. */
	double zoom;
	bool timesSystemScale;
};

inline HostCall contentScale (float scale)
{
	return {HostCall::scale, scale};
}

inline HostCall onSize (int width, int height)
{
	return {HostCall::onSize, 0.f, width, height};
}

inline const std::vector<HostOrder> kHostOrders = {
    {"scale before attach",
     {{HostCall::getSize}, contentScale (2.f), {HostCall::setFrame}, {HostCall::attached}},
     ResizeAnswer::resize, 2., false},
    {"scale before getSize",
     {contentScale (2.f), {HostCall::getSize}, {HostCall::setFrame}, {HostCall::attached}},
     ResizeAnswer::resize, 2., false},
    {"scale after attach",
     {{HostCall::getSize}, {HostCall::setFrame}, {HostCall::attached}, contentScale (2.f)},
     ResizeAnswer::resize, 2., false},
    {"scale changed while shown",
     {{HostCall::getSize}, {HostCall::setFrame}, {HostCall::attached}, contentScale (2.f), contentScale (1.5f)},
     ResizeAnswer::resize, 1.5, false},
    {"a size given before attach, then the scale",
     {{HostCall::getSize}, onSize (320, 246), contentScale (2.f), {HostCall::setFrame}, {HostCall::attached}},
     ResizeAnswer::resize, 1., false},
    {"the frame set after attach",
     {{HostCall::getSize}, contentScale (2.f), {HostCall::attached}, {HostCall::setFrame}},
     ResizeAnswer::resize, 2., false},
    {"resizeView answered without onSize, scale before attach",
     {{HostCall::getSize}, contentScale (2.f), {HostCall::setFrame}, {HostCall::attached}},
     ResizeAnswer::resizeWithoutOnSize, 2., false},
    {"resizeView answered without onSize, scale changed while shown",
     {{HostCall::getSize}, {HostCall::setFrame}, {HostCall::attached}, contentScale (2.f), contentScale (1.5f)},
     ResizeAnswer::resizeWithoutOnSize, 1.5, false},
    {"refused, scale before attach",
     {{HostCall::getSize}, contentScale (2.f), {HostCall::setFrame}, {HostCall::attached}},
     ResizeAnswer::refuse, 1., false},
    {"refused, scale after attach",
     {{HostCall::getSize}, {HostCall::setFrame}, {HostCall::attached}, contentScale (2.f)},
     ResizeAnswer::refuse, 1., false},
    {"the system's scale alone",
     {{HostCall::getSize}, {HostCall::setFrame}, {HostCall::attached}},
     ResizeAnswer::resize, 1., true},
    {"the system's scale alone, refused",
     {{HostCall::getSize}, {HostCall::setFrame}, {HostCall::attached}},
     ResizeAnswer::refuse, 1., false},
};

/** Whether `order` sets the frame only after attaching the view. */
inline bool framedAfterAttach (const HostOrder& order)
{
	for (const HostCall& call : order.calls)
		if (call.kind == HostCall::attached)
			return true;
		else if (call.kind == HostCall::setFrame)
			return false;
	return false;
}

/** The template at `zoom` in whole pixels, as the editor sizes itself. */
inline Steinberg::ViewRect sizeAtZoom (const VSTGUI::CPoint& templateSize, double zoom)
{
	return {0, 0, static_cast<Steinberg::int32> (std::round (templateSize.x * zoom)),
	        static_cast<Steinberg::int32> (std::round (templateSize.y * zoom))};
}

/** Plays the calls of `order` on `view` in `host` (an X11TestHost or Win32TestHost), which
    answers resizeView as the order says. */
template <typename Host>
void playHostOrder (const HostOrder& order, Host& host, Steinberg::IPlugView& view,
                    Steinberg::FIDString platformType)
{
	using namespace Steinberg;
	host.resizeAnswer = order.answer;
	FUnknownPtr<IPlugViewContentScaleSupport> scaling (&view);
	ASSERT_TRUE (scaling);
	for (const HostCall& call : order.calls)
	{
		ViewRect size (0, 0, call.width, call.height);
		switch (call.kind)
		{
			case HostCall::getSize:
				// the host makes its window the size the view answers
				ASSERT_EQ (view.getSize (&size), kResultTrue);
				host.resizeParent (size.getWidth (), size.getHeight ());
				break;
			case HostCall::setFrame: ASSERT_EQ (view.setFrame (&host), kResultTrue); break;
			case HostCall::attached:
				ASSERT_EQ (view.attached (host.parentHandle (), platformType), kResultOk);
				break;
			case HostCall::scale: ASSERT_EQ (scaling->setContentScaleFactor (call.factor), kResultTrue); break;
			case HostCall::onSize:
				host.resizeParent (call.width, call.height);
				ASSERT_EQ (view.onSize (&size), kResultTrue);
				break;
		}
	}
}

/** Pixels of `area` (window pixels) of `window` brighter than the editor's dark background. */
template <typename Host, typename Window>
int brightPixelsIn (const Host& host, Window window, const VSTGUI::CRect& area)
{
	int width = 0, height = 0;
	const auto pixels = host.capture (window, width, height);
	int count = 0;
	for (int y = static_cast<int> (area.top); y < area.bottom && y < height; ++y)
		for (int x = static_cast<int> (area.left); x < area.right && x < width; ++x)
		{
			const uint32_t p = pixels[static_cast<size_t> (y * width + x)];
			count += ((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff) > 300;
		}
	return count;
}

inline VSTGUI::CRect zoomed (const VSTGUI::CRect& rect, double zoom)
{
	return {rect.left * zoom, rect.top * zoom, rect.right * zoom, rect.bottom * zoom};
}

/** Checks that the editor, whose window is `editorWindow`, is whole in the host's window of
    `expected` size: the host's window and the editor's have that size, and the about button
    (`aboutButton` in the template), the editor's last control, lies inside at `zoom` and
    works there: a click on it shows the version line in `aboutLabel`. `host` runs the
    editor's loop (runUntil), reads windows (sizeOf, capture) and clicks. */
template <typename Host, typename Window>
void expectWhole (Host& host, Window editorWindow, const Steinberg::ViewRect& expected,
                  const VSTGUI::CRect& aboutButton, const VSTGUI::CRect& aboutLabel, double zoom)
{
	auto sameSize = [&] (const Steinberg::ViewRect& size) {
		return size.getWidth () == expected.getWidth () && size.getHeight () == expected.getHeight ();
	};
	EXPECT_TRUE (host.runUntil ([&] {
		return sameSize (host.sizeOf (host.getParent ())) && sameSize (host.sizeOf (editorWindow));
	})) << "the host's window and the editor's are " << expected.getWidth () << " x "
	    << expected.getHeight ();
	const Steinberg::ViewRect hostWindow = host.sizeOf (host.getParent ());
	const Steinberg::ViewRect editorWindowSize = host.sizeOf (editorWindow);
	EXPECT_EQ (hostWindow.getWidth (), expected.getWidth ());
	EXPECT_EQ (hostWindow.getHeight (), expected.getHeight ());
	EXPECT_EQ (editorWindowSize.getWidth (), expected.getWidth ());
	EXPECT_EQ (editorWindowSize.getHeight (), expected.getHeight ());

	const VSTGUI::CRect button = zoomed (aboutButton, zoom);
	EXPECT_TRUE (button.left >= 0. && button.top >= 0. && button.right <= hostWindow.getWidth () &&
	             button.bottom <= hostWindow.getHeight ())
	    << "the about button reaches " << button.right << ", " << button.bottom;
	const VSTGUI::CRect label = zoomed (aboutLabel, zoom);
	EXPECT_TRUE (host.runUntil ([&] { return brightPixelsIn (host, editorWindow, label) < 5; }))
	    << "the version line starts hidden";
	host.click (editorWindow, static_cast<int> (button.getCenter ().x), static_cast<int> (button.getCenter ().y));
	EXPECT_TRUE (host.runUntil ([&] { return brightPixelsIn (host, editorWindow, label) > 50; }))
	    << "a click on the about button at " << button.getCenter ().x << ", " << button.getCenter ().y
	    << " shows the version line";
}

/** Checks that `view` tells the host the size `expected`. */
inline void expectReportedSize (Steinberg::IPlugView& view, const Steinberg::ViewRect& expected)
{
	Steinberg::ViewRect reported;
	ASSERT_EQ (view.getSize (&reported), Steinberg::kResultTrue);
	EXPECT_EQ (reported.getWidth (), expected.getWidth ());
	EXPECT_EQ (reported.getHeight (), expected.getHeight ());
}

} // namespace VeluneTest
