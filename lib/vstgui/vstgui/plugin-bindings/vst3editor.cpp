#include "vst3editor.h"

#include "../lib/cdrawcontext.h"
#include "../lib/controls/ctextlabel.h"
#include "../lib/platform/iplatformgraphics.h"
#include "parametermenu.h"
#include "vst3keys.h"
#if SMTG_OS_LINUX
#include "x11eventpump.h"  // the run-loop pump this editor may own
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <string>

namespace VSTGUI {

using namespace Steinberg;

namespace {

/** Whether `size` makes a window at 100 % (false for NaN too). */
bool fitsAWindow (const CPoint& size)
{
	return size.x >= 0. && size.y >= 0. && size.x <= EditorZoom::kMaxPixelsPerSide &&
	       size.y <= EditorZoom::kMaxPixelsPerSide;
}

CPoint sizeOf (const ViewRect& rect)
{
	return {static_cast<CCoord> (rect.getWidth ()), static_cast<CCoord> (rect.getHeight ())};
}

/** Whether a right click on `view` is meant for it rather than for the editor's background:
    a control the user operates (labels are not). */
bool isOperatedControl (CView* view)
{
	return dynamic_cast<CControl*> (view) && !dynamic_cast<CTextLabel*> (view);
}

std::string percentText (double zoom)
{
	return std::to_string (static_cast<int> (std::lround (zoom * 100.))) + " %";
}

} // namespace

VST3Editor::VST3Editor (Vst::EditController* controller, UTF8StringPtr templateName,
                        UTF8StringPtr xmlFile)
: EditorView (controller)
, templateName (templateName ? templateName : "")
, description (std::make_unique<UIDescription> (xmlFile))
, delegate (dynamic_cast<VST3EditorDelegate*> (controller))
, binding (controller)
{
	// without the template, open fails later and tells why
	descriptionRead = description->parse ();
	description->getTemplateSize (this->templateName.c_str (), templateSize);
	// a template no window can show does not open
	if (!fitsAWindow (templateSize))
	{
		templateSize = CPoint ();
		descriptionRead = false;
	}
	zoomLimits = EditorZoom (templateSize);
	description->getFont ("~ NormalFont", menuTheme.font);
	requestZoom (zoomFactor);
}

VST3Editor::~VST3Editor () noexcept
{
	destroyWindow ();
	close ();
}

tresult PLUGIN_API VST3Editor::isPlatformTypeSupported (FIDString type)
{
	return type && std::strcmp (type, kEditorPlatformType) == 0 ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API VST3Editor::attached (void* parent, FIDString type)
{
	if (isAttached () || !parent || isPlatformTypeSupported (type) != kResultTrue)
		return kResultFalse;
	try
	{
		return attachWindow (parent, type);
	}
	catch (const std::bad_alloc&)
	{
		destroyWindow ();
		close ();
		return kOutOfMemory;
	}
}

tresult VST3Editor::attachWindow (void* parent, FIDString type)
{
	if (!open ())
		return kResultFalse;
	window = createWindow (parent);
	if (!window)
	{
		destroyWindow ();
		close ();
		return kResultFalse;
	}
	// Without a scale from the host, the display's own (Windows: the window's DPI), taken
	// before the host is asked for the size.
	const double systemScale = window->getSystemScale ();
	if (systemScale > 0.)
		onSystemScaleChanged (systemScale);
	const tresult result = EditorView::attached (parent, type);
	reportSize ();
	return result;
}

tresult PLUGIN_API VST3Editor::removed ()
{
	if (!isAttached ())
		return kResultFalse;
	destroyWindow ();
	close ();
	return EditorView::removed ();
}

tresult PLUGIN_API VST3Editor::getSize (ViewRect* size)
{
	const tresult result = EditorView::getSize (size);
	if (result == kResultTrue)
		hostSize = sizeOf (rect);
	return result;
}

tresult PLUGIN_API VST3Editor::setFrame (IPlugFrame* frame)
{
	const tresult result = EditorView::setFrame (frame);
	reportSize ();
	return result;
}

tresult PLUGIN_API VST3Editor::checkSizeConstraint (ViewRect* proposed)
{
	if (!proposed)
		return kInvalidArgument;
	const CPoint size = zoomLimits.constrain (sizeOf (*proposed));
	proposed->right = proposed->left + static_cast<int32> (size.x);
	proposed->bottom = proposed->top + static_cast<int32> (size.y);
	return kResultTrue;
}

tresult PLUGIN_API VST3Editor::onSize (ViewRect* newSize)
{
	if (!newSize)
		return kInvalidArgument;
	const CPoint size = sizeOf (*newSize);
	hostSize = CPoint (std::clamp (size.x, 1., EditorZoom::kMaxPixelsPerSide),
	                   std::clamp (size.y, 1., EditorZoom::kMaxPixelsPerSide));
	applySize (*hostSize);
	return kResultTrue;
}

tresult PLUGIN_API VST3Editor::onKeyDown (char16 key, int16 keyCode, int16 modifiers)
{
	return frame && frame->onKeyDown (keyEventFromVst3 (key, keyCode, modifiers)) ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API VST3Editor::onKeyUp (char16 key, int16 keyCode, int16 modifiers)
{
	return frame && frame->onKeyUp (keyEventFromVst3 (key, keyCode, modifiers)) ? kResultTrue : kResultFalse;
}

bool VST3Editor::openValueEntry (Vst::ParamID tag)
{
	return valueEntry.open (tag);
}

bool VST3Editor::openTextEntry (const CRect& rect, const std::string& text,
                                TextEntry::CommitFunction commit, TextEntry::CancelFunction cancel)
{
	if (!frame || !commit)
		return false;
	TextEntryStyle style;
	style.font = menuTheme.font;
	style.fontColor = menuTheme.textColor;
	style.backColor = menuTheme.backgroundColor;
	style.frameColor = menuTheme.checkColor;
	style.selectionColor = menuTheme.selectedBackgroundColor;
	return textEntry.open (*frame, rect, text, style, std::move (commit), std::move (cancel)) != nullptr;
}

tresult PLUGIN_API VST3Editor::setContentScaleFactor (ScaleFactor factor)
{
	if (!(factor > 0.f) || !std::isfinite (factor))
		return kInvalidArgument;
	contentScaleFromHost = true;
	changeContentScale (factor);
	return kResultTrue;
}

void VST3Editor::onSystemScaleChanged (double scale)
{
	if (!contentScaleFromHost)
		changeContentScale (scale);
}

void VST3Editor::changeContentScale (double scale)
{
	if (scale == contentScale)
		return;
	contentScale = scale;
	requestZoom (zoomFactor);
}

void VST3Editor::onParentResized (const CPoint& pixelSize)
{
	// the parent is the host's window; while the window is being made, only its size is learnt
	hostSize = pixelSize;
	if (isAttached () && pixelSize != sizeOf (rect))
		applySize (pixelSize);
}

void VST3Editor::setZoomFactor (double factor)
{
	if (factor > 0. && std::isfinite (factor))
		requestZoom (factor);
}

void VST3Editor::requestZoom (double factor)
{
	request = Request {factor, zoomLimits.limit (factor * contentScale)};
	const CPoint size = zoomLimits.pixelSizeFor (request->displayZoom);
	// without a host to ask, or with nothing to ask for, taken at once
	if (!isAttached () || !plugFrame || (hostSize && size == *hostSize))
		applySize (size);
	else
		askHost (size);
}

void VST3Editor::reportSize ()
{
	// The size may have changed before the host could be asked (a scale before attached),
	// or the host may never have asked for it.
	if (!isAttached () || !plugFrame || (hostSize && *hostSize == sizeOf (rect)))
		return;
	request = Request {zoomFactor, displayZoom};
	askHost (sizeOf (rect));
}

void VST3Editor::askHost (const CPoint& pixelSize)
{
	// The host calls onSize from resizeView; one that only says yes gets its size taken, one
	// that says no keeps its window, and the editor takes the zoom that fits into that.
	ViewRect newSize (0, 0, static_cast<int32> (pixelSize.x), static_cast<int32> (pixelSize.y));
	const uint32 appliedBefore = sizesApplied;
	const bool granted = plugFrame->resizeView (this, &newSize) == kResultTrue;
	if (sizesApplied != appliedBefore)
		return;
	if (granted)
	{
		hostSize = pixelSize;
		applySize (pixelSize);
		return;
	}
	const CPoint hostWindow = hostSize.value_or (sizeOf (rect));
	if (hostWindow != sizeOf (rect))
		showAt (hostWindow, zoomLimits.zoomFor (hostWindow));
	request.reset ();
}

void VST3Editor::applySize (const CPoint& pixelSize)
{
	if (request && pixelSize == zoomLimits.pixelSizeFor (request->displayZoom))
	{
		zoomFactor = request->zoomFactor;
		showAt (pixelSize, request->displayZoom);
		return;
	}
	// a size of the host's own choosing is the user's choice at the current scale
	const double zoom = zoomLimits.zoomFor (pixelSize);
	zoomFactor = zoom / contentScale;
	showAt (pixelSize, zoom);
}

void VST3Editor::showAt (const CPoint& pixelSize, double zoom)
{
	request.reset ();
	displayZoom = zoom;
	rect = ViewRect (0, 0, static_cast<int32> (pixelSize.x), static_cast<int32> (pixelSize.y));
	++sizesApplied;
	if (window)
		window->setGeometry (pixelSize, displayZoom);
}

bool VST3Editor::open ()
{
	if (frame)
		return true;
	if (!descriptionRead)
		return false;
	ViewPtr<> root = description->createView (templateName.c_str (), this);
	if (!root)
		return false;
	root->setViewSize (CRect (CPoint (), templateSize));
	frame.reset (new CFrame (templateSize, this));
	frame->addView (root.release ());
	frame->registerMouseObserver (this);
	binding.bindControls (*frame, this);
	readout.attach (*frame, menuTheme);
	valueEntry.attach (*frame);
	if (delegate)
		delegate->didOpen (this);
	return true;
}

void VST3Editor::close ()
{
	if (!frame)
		return;
	valueEntry.detach ();
	if (delegate)
		delegate->willClose (this);
	readout.detach ();
	binding.clear ();
	frame.reset ();
}

void VST3Editor::syncControls ()
{
	binding.syncFromParameters ();
	readout.update ();
	syncListeners.forEach ([this] (IEditorSyncListener* listener) { listener->editorSynced (this); });
}

void VST3Editor::registerSyncListener (IEditorSyncListener* listener)
{
	syncListeners.add (listener);
}

void VST3Editor::unregisterSyncListener (IEditorSyncListener* listener)
{
	syncListeners.remove (listener);
}

std::unique_ptr<PixelImage> VST3Editor::renderOffscreen ()
{
	if (!open ())
		return nullptr;
	syncControls ();
	return Platform::renderImage (templateSize, displayZoom,
	                              [this] (CDrawContext& context) { frame->draw (&context); });
}

CMouseEventResult VST3Editor::onMouseDown (CFrame* mouseFrame, const CPoint& where,
                                           const CButtonState& buttons)
{
	if (!(buttons & kRButton) || mouseFrame->isTrackingMouse ())
		return kMouseEventNotHandled;
	// a right click elsewhere ends a text field as a left click does, before any menu opens
	if (auto field = textEntry.getField (); field && !field->getViewSizeInFrame ().pointInside (where))
		textEntry.cancel ();
	CView* view = mouseFrame->getViewAt (where, true);
	if (auto control = dynamic_cast<CControl*> (view); control && binding.isBound (control))
	{
		popupParameterMenu (static_cast<Vst::ParamID> (binding.getTag (control)), where, buttons);
		return kMouseEventHandled;
	}
	if (allowedZoomFactors.empty () || isOperatedControl (view))
		return kMouseEventNotHandled;
	popupSizeMenu (where, buttons);
	return kMouseEventHandled;
}

void VST3Editor::popupParameterMenu (Vst::ParamID tag, const CPoint& where,
                                     const CButtonState& buttons)
{
	std::vector<ParameterMenuItem> items;
	if (valueEntry.hasValueDisplay (tag))
		items.push_back ({"Enter value...", [this, tag] { openValueEntry (tag); }});
	items.push_back ({"Reset to default", [this, tag] { resetToDefault (tag); }});
	VSTGUI::popupParameterMenu (*this, tag, where, buttons, std::move (items));
}

void VST3Editor::editParameter (Vst::ParamID tag, Vst::ParamValue value)
{
	binding.editParameter (tag, value);
}

void VST3Editor::resetToDefault (Vst::ParamID tag)
{
	if (auto parameter = controller->getParameterObject (tag))
		editParameter (tag, parameter->getInfo ().defaultNormalizedValue);
}

void VST3Editor::popupSizeMenu (const CPoint& where, const CButtonState& buttons)
{
	COptionMenu menu;
	for (double factor : allowedZoomFactors)
	{
		const bool current = std::fabs (factor - zoomFactor) < 0.005;
		menu.addEntry (percentText (factor), current ? CMenuItem::kChecked : CMenuItem::kNoFlags,
		               [this, factor] {
			               setZoomFactor (factor);
			               if (delegate)
				               delegate->onZoomChanged (this, factor);
		               });
	}
	menu.popup (*frame, where, menuTheme, buttons);
}

void VST3Editor::valueChanged (CControl* control)
{
	binding.valueChanged (control);
}

void VST3Editor::controlBeginEdit (CControl* control)
{
	binding.beginEdit (control);
}

void VST3Editor::controlEndEdit (CControl* control)
{
	binding.endEdit (control);
}

CView* VST3Editor::createView (const UIAttributes& attributes, const IUIDescription* uiDescription)
{
	auto name = attributes.getAttributeValue ("custom-view-name");
	if (!delegate || !name)
		return nullptr;
	return delegate->createCustomView (name->c_str (), attributes, uiDescription, this);
}

CView* VST3Editor::verifyView (CView* view, const UIAttributes& attributes,
                               const IUIDescription* uiDescription)
{
	return delegate ? delegate->verifyView (view, attributes, uiDescription, this) : view;
}

IController* VST3Editor::createSubController (UTF8StringPtr name,
                                              const IUIDescription* uiDescription)
{
	return delegate ? delegate->createSubController (name, uiDescription, this) : nullptr;
}

int32_t VST3Editor::getKnobMode () const
{
	switch (Vst::EditController::getHostKnobMode ())
	{
		case Vst::kLinearMode: return kLinearMode;
		case Vst::kRelativCircularMode: return kRelativCircularMode;
		default: return kCircularMode;
	}
}

tresult PLUGIN_API VST3Editor::queryInterface (const TUID iid, void** obj)
{
	QUERY_INTERFACE (iid, obj, IPlugViewContentScaleSupport::iid, IPlugViewContentScaleSupport)
	return EditorView::queryInterface (iid, obj);
}

} // namespace VSTGUI
