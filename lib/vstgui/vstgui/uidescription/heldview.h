// HeldView: one view of its scope that a sub-controller keeps, under a name of its own (a
// member per view). It takes a view of its type while the scope is verified and lets go of it
// when the view is deleted, when another view takes its place and when the holder goes, so
// that a sub-controller never reaches a view that is gone and no view keeps a listener that is
// gone. A held control can also have a control listener for as long as it is held.
//
//   HeldView<CTextButton> nextButton;              // in the sub-controller
//   HeldView<COnOffButton> button {this};          // ... which also listens to this control
//   CView* verifyView (CView* view, ...) override
//   {
//       if (nextButton.take (view, kNextTag))      // a CTextButton with that control tag
//           nextButton->setTitle ("Next");
//       button.take (view);                        // any COnOffButton
//       return view;
//   }
#pragma once

#include "../lib/controls/ccontrol.h"
#include "../lib/iviewlistener.h"

#include <type_traits>

namespace VSTGUI {

template <typename ViewType>
class HeldView : private ViewListenerAdapter
{
public:
	/** Holds no view; a held control gets `controlListener` (if any) as a listener. */
	explicit HeldView (IControlListener* controlListener = nullptr) : controlListener (controlListener)
	{
		static_assert (std::is_base_of_v<CView, ViewType>);
	}
	~HeldView () override { release (); }
	HeldView (const HeldView&) = delete;
	HeldView& operator= (const HeldView&) = delete;

	/** Holds `view`, when it is a ViewType, instead of the view held so far; false, holding
	    what it held, when it is none. A view is taken only once it is listened to: memory
	    running out on the way (std::bad_alloc) leaves the earlier view held. */
	bool take (CView* view)
	{
		auto* candidate = dynamic_cast<ViewType*> (view);
		if (!candidate)
			return false;
		if (candidate != held)
			listenTo (candidate);
		return true;
	}
	/** take, for a control with the control tag `tag` only. */
	bool take (CView* view, int32_t tag)
	{
		static_assert (std::is_base_of_v<CControl, ViewType>);
		auto* candidate = dynamic_cast<ViewType*> (view);
		return candidate && candidate->getTag () == tag && take (candidate);
	}
	/** Lets go of the held view, if any. */
	void release ()
	{
		if (!held)
			return;
		if constexpr (std::is_base_of_v<CControl, ViewType>)
			held->unregisterControlListener (controlListener);
		held->unregisterViewListener (this);
		held = nullptr;
	}

	ViewType* get () const { return held; }
	ViewType* operator-> () const { return held; }
	explicit operator bool () const { return held != nullptr; }

private:
	void listenTo (ViewType* view)
	{
		view->registerViewListener (this);
		if constexpr (std::is_base_of_v<CControl, ViewType>)
		{
			try
			{
				view->registerControlListener (controlListener);
			}
			catch (...)
			{
				view->unregisterViewListener (this);
				throw;
			}
		}
		release ();
		held = view;
	}

	void viewWillDelete (CView* view) override
	{
		if (held && view == held)
			release ();
	}

	IControlListener* controlListener;
	ViewType* held {nullptr};
};

} // namespace VSTGUI
