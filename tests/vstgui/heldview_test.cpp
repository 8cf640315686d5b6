// A sub-controller's held views: taken by type (and tag), let go when deleted, replaced or when
// the holder goes, and a held control heard by its listener only while held. A listener left on
// a view after its holder went would be a use after free (AddressSanitizer's builds).
#include "vstgui/lib/controls/cbuttons.h"
#include "vstgui/lib/controls/ctextlabel.h"
#include "vstgui/uidescription/heldview.h"

#include <gtest/gtest.h>

#include <memory>

namespace VeluneTest {
namespace {

using namespace VSTGUI;

class CountingListener : public IControlListener
{
public:
	void valueChanged (CControl*) override { ++changes; }
	int changes {0};
};

ViewPtr<COnOffButton> button (int32_t tag = -1)
{
	auto made = ViewPtr<COnOffButton> (new COnOffButton (CRect (0, 0, 10, 10)));
	made->setTag (tag);
	return made;
}

TEST (HeldView, TakesOnlyViewsOfItsTypeAndTag)
{
	auto label = ViewPtr<CTextLabel> (new CTextLabel (CRect (0, 0, 10, 10)));
	auto tagged = button (7);
	auto other = button (8);
	HeldView<COnOffButton> held;
	EXPECT_FALSE (held.take (label.get ()));
	EXPECT_FALSE (held.take (nullptr));
	EXPECT_FALSE (held);
	EXPECT_FALSE (held.take (other.get (), 7));
	EXPECT_TRUE (held.take (tagged.get (), 7));
	EXPECT_EQ (held.get (), tagged.get ());
	EXPECT_FALSE (held.take (label.get ())) << "a refused view leaves the held one";
	EXPECT_EQ (held.get (), tagged.get ());
	EXPECT_TRUE (held.take (tagged.get ())) << "taken again";
	EXPECT_EQ (held.get (), tagged.get ());
}

TEST (HeldView, LetsGoOfADeletedView)
{
	auto first = button ();
	HeldView<COnOffButton> held;
	ASSERT_TRUE (held.take (first.get ()));
	first.reset ();
	EXPECT_EQ (held.get (), nullptr);
}

TEST (HeldView, AHeldControlIsHeardOnlyWhileHeld)
{
	CountingListener listener;
	auto first = button ();
	auto second = button ();
	{
		HeldView<COnOffButton> held (&listener);
		ASSERT_TRUE (held.take (first.get ()));
		first->valueChanged ();
		EXPECT_EQ (listener.changes, 1);

		ASSERT_TRUE (held.take (second.get ()));
		first->valueChanged ();
		EXPECT_EQ (listener.changes, 1) << "the replaced control is let go";
		first.reset ();
		EXPECT_EQ (held.get (), second.get ()) << "deleting the replaced control changes nothing";
		second->valueChanged ();
		EXPECT_EQ (listener.changes, 2);
	}
	second->valueChanged ();
	EXPECT_EQ (listener.changes, 2) << "the holder went";
	second.reset ();  // no listener of the holder's is left on it
}

} // namespace
} // namespace VeluneTest
