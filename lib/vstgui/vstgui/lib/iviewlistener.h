#pragma once

#include "crect.h"

namespace VSTGUI {

/** Told about the life of a view it was registered with (CView::registerViewListener). */
class IViewListener
{
public:
	virtual ~IViewListener () noexcept = default;

	virtual void viewSizeChanged (CView* view, const CRect& oldSize) = 0;
	virtual void viewAttached (CView* view) = 0;
	virtual void viewRemoved (CView* view) = 0;
	virtual void viewLostFocus (CView* view) = 0;
	virtual void viewTookFocus (CView* view) = 0;
	/** The view is about to be destroyed; it is still whole while this runs. */
	virtual void viewWillDelete (CView* view) = 0;
};

/** An IViewListener whose operations do nothing. */
class ViewListenerAdapter : public IViewListener
{
public:
	void viewSizeChanged (CView* /*view*/, const CRect& /*oldSize*/) override {}
	void viewAttached (CView* /*view*/) override {}
	void viewRemoved (CView* /*view*/) override {}
	void viewLostFocus (CView* /*view*/) override {}
	void viewTookFocus (CView* /*view*/) override {}
	void viewWillDelete (CView* /*view*/) override {}
};

} // namespace VSTGUI
