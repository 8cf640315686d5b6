#include "cframe.h"

namespace VSTGUI {

CFrame::CFrame (const CPoint& size, VSTGUIEditorInterface* editor)
: CViewContainer (CRect (CPoint (), size)), editor (editor)
{
	setTransparency (true);
	attached (nullptr);
}

int32_t CFrame::getKnobMode () const
{
	return editor ? editor->getKnobMode () : kCircularMode;
}

void CFrame::invalid ()
{
	invalidRect (getViewSize ());
}

void CFrame::invalidRect (const CRect& rect)
{
	dirty.unite (CRect (rect).bound (getViewSize ()));
}

CRect CFrame::takeDirtyRect ()
{
	CRect result = dirty;
	dirty = {};
	return result;
}

} // namespace VSTGUI
