#include "vst3editor.h"

#include "../lib/cdrawcontext.h"
#include "../lib/platform/iplatformgraphics.h"
#include "editorwindow.h"
#if SMTG_OS_LINUX
#include "x11eventpump.h"  // the run-loop pump this editor may own
#endif

#include <cmath>
#include <cstring>
#include <new>

namespace VSTGUI {

using namespace Steinberg;

namespace {

// An X11 window and a cairo surface have at most this many pixels a side.
constexpr CCoord kMaxPixelsPerSide = 32767.;

/** Whether `size` times `scale` makes a window (false for NaN too). */
bool fitsAWindow (const CPoint& size, double scale)
{
	return size.x >= 0. && size.y >= 0. && size.x * scale <= kMaxPixelsPerSide &&
	       size.y * scale <= kMaxPixelsPerSide;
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
	if (!fitsAWindow (templateSize, 1.))
	{
		templateSize = CPoint ();
		descriptionRead = false;
	}
	updateRect ();
}

VST3Editor::~VST3Editor () noexcept
{
	destroyWindow ();
	close ();
}

void VST3Editor::updateRect ()
{
	rect = ViewRect (0, 0, static_cast<int32> (std::round (templateSize.x * scale)),
	                 static_cast<int32> (std::round (templateSize.y * scale)));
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
	const tresult result = EditorView::attached (parent, type);
	// Without a scale from the host, the display's own (Windows: the window's DPI).
	const double systemScale = window->getSystemScale ();
	if (!scaleFromHost && systemScale > 0. && systemScale != scale)
		applyScale (systemScale);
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

tresult PLUGIN_API VST3Editor::setContentScaleFactor (ScaleFactor factor)
{
	if (!(factor > 0.f) || !std::isfinite (factor) || !fitsAWindow (templateSize, factor))
		return kInvalidArgument;
	scaleFromHost = true;
	applyScale (factor);
	return kResultTrue;
}

void VST3Editor::applyScale (double factor)
{
	scale = factor;
	updateRect ();
	if (window)
		window->setScale (scale);
	if (plugFrame && isAttached ())
		plugFrame->resizeView (this, &rect);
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
	binding.bindControls (*frame, this);
	if (delegate)
		delegate->didOpen (this);
	return true;
}

void VST3Editor::close ()
{
	if (!frame)
		return;
	if (delegate)
		delegate->willClose (this);
	binding.clear ();
	frame.reset ();
}

void VST3Editor::syncControls ()
{
	binding.syncFromParameters ();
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

std::unique_ptr<PixelImage> VST3Editor::renderOffscreen (double imageScale)
{
	if (!(imageScale > 0.) || !fitsAWindow (templateSize, imageScale) || !open ())
		return nullptr;
	syncControls ();
	return Platform::renderImage (templateSize, imageScale,
	                              [this] (CDrawContext& context) { frame->draw (&context); });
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
