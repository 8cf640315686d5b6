#pragma once

#include "cviewcontainer.h"

namespace VSTGUI {

/** What the frame asks of the editor that shows it. */
class VSTGUIEditorInterface
{
public:
	virtual ~VSTGUIEditorInterface () noexcept = default;
	virtual int32_t getKnobMode () const = 0;
};

/** The root of a view tree: collects what needs redrawing and draws the tree. Mouse events
    reach it in frame coordinates, which its children share. */
class CFrame : public CViewContainer
{
public:
	CFrame (const CPoint& size, VSTGUIEditorInterface* editor);

	int32_t getKnobMode () const;

	void invalid () override;
	void invalidRect (const CRect& rect) override;
	/** Hands out the part that needs redrawing (empty when none) and forgets it. */
	CRect takeDirtyRect ();

private:
	VSTGUIEditorInterface* editor;
	CRect dirty;
};

} // namespace VSTGUI
