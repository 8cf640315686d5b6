// Sub-controllers created through the editor's delegate: their scope, verification order,
// ownership and deletion.
#include "support/editorfixture.h"

#include "vstgui/lib/controls/cbuttons.h"
#include "vstgui/lib/controls/cknob.h"
#include "vstgui/lib/controls/ctextlabel.h"
#include "vstgui/lib/iviewlistener.h"

#include <map>

namespace VeluneTest {
namespace {

using namespace VSTGUI;
using Log = std::vector<std::string>;

/** A sub-controller that logs what it verifies and hears, and watches the views it verified. */
class RecordingPanel : public IController, public ViewListenerAdapter
{
public:
	explicit RecordingPanel (Log& log) : log (log) {}
	~RecordingPanel () override
	{
		for (auto& [view, name] : watched)
			view->unregisterViewListener (this);
		log.push_back ("panel deleted");
	}

	CView* verifyView (CView* view, const UIAttributes& attributes, const IUIDescription*) override
	{
		watched[view] = describe (attributes);
		view->registerViewListener (this);
		log.push_back ("verify " + watched[view]);
		return view;
	}
	void viewWillDelete (CView* view) override
	{
		log.push_back ("panel sees delete " + watched[view]);
		view->unregisterViewListener (this);
		watched.erase (view);
	}
	void valueChanged (CControl*) override { log.push_back ("valueChanged"); }

private:
	Log& log;
	std::map<CView*, std::string> watched;
};

class SubControllerTest : public EditorTest
{
protected:
	SubControllerTest ()
	{
		writeDescription ();
		controller->subControllerFactory = [this] (const std::string& name) -> IController* {
			return name == "Panel" ? new RecordingPanel (log) : nullptr;
		};
	}
	/** The view that carries a sub-controller. */
	static CView* carrierOf (VST3Editor& editor)
	{
		for (auto view : viewsOfType<CView> (editor))
			if (view->getSubController ())
				return view;
		return nullptr;
	}

	Log log;
};

TEST_F (SubControllerTest, ScopeIsVerifiedByItsControllerInDescriptionOrder)
{
	auto editor = makeEditor ();
	ASSERT_TRUE (editor->open ()) << editor->getUIDescription ().getError ();
	EXPECT_EQ (controller->subControllerRequests, Log {"Panel"});
	EXPECT_EQ (log, (Log {"verify CViewContainer", "verify CTextLabel first", "verify COnOffButton",
	                      "verify CViewContainer", "verify CTextLabel nested"}));
	EXPECT_EQ (controller->verifiedViews,
	           (Log {"CViewContainer", "CKnob", "CParamDisplay", "COnOffButton", "CKnob"}))
	    << "the editor's delegate sees only the editor's own scope";
	EXPECT_EQ (controller->opened, 1);
}

TEST_F (SubControllerTest, ControlsListenToTheControllerOfTheirScope)
{
	auto editor = makeEditor ();
	ASSERT_TRUE (editor->open ());
	auto panel = carrierOf (*editor)->getSubController ();
	auto buttons = viewsOfType<COnOffButton> (*editor);
	ASSERT_EQ (buttons.size (), 2u);
	EXPECT_EQ (buttons[0]->getListener (), editor.get ()) << "the Switch button";
	EXPECT_EQ (buttons[1]->getListener (), panel) << "the panel's button";
	EXPECT_EQ (buttons[1]->getTag (), -1);

	CPoint onPanelButton (260, 105);
	editor->getFrame ()->onMouseDown (onPanelButton, kLButton);
	EXPECT_FLOAT_EQ (buttons[1]->getValue (), 1.f);
	EXPECT_EQ (log.back (), "valueChanged");
	EXPECT_TRUE (handler.calls.empty ()) << "a control without a parameter tag edits nothing";
}

TEST_F (SubControllerTest, ClosingDeletesTheSubControllerBeforeTheViewsOfItsScope)
{
	auto editor = makeEditor ();
	ASSERT_TRUE (editor->open ());
	log.clear ();
	editor->close ();
	EXPECT_EQ (log, Log {"panel deleted"}) << "the panel is gone before its views are deleted";
	EXPECT_FALSE (editor->isOpen ());
	EXPECT_EQ (controller->closed, 1);
}

TEST_F (SubControllerTest, ViewDeletedWhileThePanelLivesIsReportedFirst)
{
	auto editor = makeEditor ();
	ASSERT_TRUE (editor->open ());
	auto labels = viewsOfType<CTextLabel> (*editor);
	log.clear ();
	labels[0]->getParentView ()->removeView (labels[0]);
	EXPECT_EQ (log, Log {"panel sees delete CTextLabel first"});
}

TEST_F (SubControllerTest, RemovingTheCarrierViewDeletesItsSubController)
{
	auto editor = makeEditor ();
	ASSERT_TRUE (editor->open ());
	CView* carrier = carrierOf (*editor);
	ASSERT_NE (carrier, nullptr);
	log.clear ();
	carrier->getParentView ()->removeView (carrier);
	EXPECT_EQ (log, Log {"panel deleted"});
	EXPECT_EQ (viewsOfType<CTextLabel> (*editor).size (), 0u);
	editor->close ();
	EXPECT_EQ (log.size (), 1u);
}

TEST_F (SubControllerTest, EveryOpeningAndEveryEditorGetsItsOwnSubController)
{
	auto first = makeEditor ();
	auto second = makeEditor ();
	ASSERT_TRUE (first->open ());
	ASSERT_TRUE (second->open ());
	EXPECT_EQ (controller->subControllerRequests.size (), 2u);
	EXPECT_NE (carrierOf (*first)->getSubController (), carrierOf (*second)->getSubController ());
	first->close ();
	EXPECT_EQ (std::count (log.begin (), log.end (), "panel deleted"), 1);
	ASSERT_TRUE (first->open ());
	EXPECT_EQ (controller->subControllerRequests.size (), 3u);
	first.reset ();
	second.reset ();
	EXPECT_EQ (std::count (log.begin (), log.end (), "panel deleted"), 3)
	    << "destroying an open editor deletes its sub-controller";
}

TEST_F (SubControllerTest, UnknownSubControllerNameLeavesTheScopeToTheEditor)
{
	controller->subControllerFactory = nullptr;
	auto editor = makeEditor ();
	ASSERT_TRUE (editor->open ());
	EXPECT_EQ (controller->verifiedViews.size (), 10u);
	EXPECT_EQ (carrierOf (*editor), nullptr);
	auto buttons = viewsOfType<COnOffButton> (*editor);
	EXPECT_EQ (buttons[1]->getListener (), editor.get ());
}

} // namespace
} // namespace VeluneTest
