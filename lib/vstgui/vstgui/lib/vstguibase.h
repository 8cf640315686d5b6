#pragma once

#include <cstdint>

namespace VSTGUI {

using CCoord = double;
using UTF8StringPtr = const char*;

/** How knobs follow the mouse; the values match the host knob modes of VST 3. */
enum CKnobMode : int32_t
{
	kCircularMode = 0,
	kRelativCircularMode,
	kLinearMode,
};

class CView;
class CViewContainer;
class CFrame;
class CControl;
class CBitmap;
class CDrawContext;
class CFontDesc;
class IController;
class IControlListener;
class IUIDescription;
class IViewListener;
class UIAttributes;

} // namespace VSTGUI
