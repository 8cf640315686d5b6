#pragma once

#include "ccolor.h"
#include "cview.h"

#include <vector>

namespace VSTGUI {

/** A view that holds child views, whose sizes are given relative to its top left corner. */
class CViewContainer : public CView
{
public:
	explicit CViewContainer (const CRect& size);
	~CViewContainer () noexcept override;

	CViewContainer* asViewContainer () override { return this; }

	/** Adds `view` on top of the others; the container owns it from now on. */
	bool addView (CView* view);
	/** Takes `view` out of the container and deletes it. */
	bool removeView (CView* view);
	/** Removes and deletes all children, first to last. */
	void removeAll ();
	int32_t getNbViews () const { return static_cast<int32_t> (children.size ()); }

	/** Collects the children (and with `deep` their descendants) of type T, in tree order. */
	template <typename T>
	void getChildViewsOfType (std::vector<T*>& result, bool deep = false) const
	{
		for (const auto& child : children)
		{
			if (auto typed = dynamic_cast<T*> (child.get ()))
				result.push_back (typed);
			if (deep)
				if (auto container = child->asViewContainer ())
					container->getChildViewsOfType<T> (result, deep);
		}
	}

	/** The topmost child at `where` (in this container's coordinates, like the children's
	    sizes); with `deep` the innermost view there, which may be a container with no child
	    at that point. Null when no child lies there. */
	CView* getViewAt (const CPoint& where, bool deep = false) const;
	/** Whether a child took a press and gets the moves and the release. */
	bool isTrackingMouse () const { return mouseDownView != nullptr; }

	void setBackgroundColor (const CColor& color);
	void draw (CDrawContext* context) override;
	/** Asks for a part of the container, in its own coordinates, to be redrawn. */
	virtual void invalidRect (const CRect& rect);

	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	bool onWheel (const CPoint& where, const float& distance, const CButtonState& buttons) override;

	void attached (CViewContainer* parent) override;
	void removed (CViewContainer* parent) override;

protected:
	void beforeDelete () override;
	/** `where`, given in the parent's coordinates, in this container's coordinates. */
	CPoint toLocal (const CPoint& where) const;

private:
	std::vector<ViewPtr<>> children;
	CColor backgroundColor {kTransparentCColor};
	CView* mouseDownView {nullptr};
};

} // namespace VSTGUI
