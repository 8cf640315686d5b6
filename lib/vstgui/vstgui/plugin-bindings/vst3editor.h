#pragma once

#include "../lib/cframe.h"
#include "../lib/coptionmenu.h"
#include "../lib/dispatchlist.h"
#include "../lib/pixelimage.h"
#include "../uidescription/icontroller.h"
#include "../uidescription/uidescription.h"
#include "editorwindow.h"
#include "editorzoom.h"
#include "parameterbinding.h"
#include "parameterreadout.h"
#include "textentry.h"
#include "valueentry.h"
#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"
#include "public.sdk/source/vst/vsteditcontroller.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VSTGUI {

class VST3Editor;
class X11EditorWindow;
class X11EventPump;

/** What an edit controller may add to its editor. The editor finds it by casting its
    controller to this class. */
class VST3EditorDelegate
{
public:
	virtual ~VST3EditorDelegate () noexcept = default;

	/** A view for a "custom-view-name" attribute, or null for the standard view of the
	    element's class. */
	virtual CView* createCustomView (UTF8StringPtr /*name*/, const UIAttributes& /*attributes*/,
	                                 const IUIDescription* /*description*/,
	                                 VST3Editor* /*editor*/)
	{
		return nullptr;
	}
	/** Sees each view of the editor's own scope once it is created. */
	virtual CView* verifyView (CView* view, const UIAttributes& /*attributes*/,
	                           const IUIDescription* /*description*/, VST3Editor* /*editor*/)
	{
		return view;
	}
	virtual void didOpen (VST3Editor* /*editor*/) {}
	virtual void willClose (VST3Editor* /*editor*/) {}
	/** The controller of a scope named by a "sub-controller" attribute; the editor owns it and
	    deletes it when the view that carries it is removed. */
	virtual IController* createSubController (UTF8StringPtr /*name*/,
	                                          const IUIDescription* /*description*/,
	                                          VST3Editor* /*editor*/)
	{
		return nullptr;
	}
	/** The user picked the size `newZoom` from the editor's size menu. */
	virtual void onZoomChanged (VST3Editor* /*editor*/, double /*newZoom*/) {}
};

/** Something in an editor that follows its edit controller as the bound controls do: it is
    told after each sync of the controls (every tick of the window's timer, and before an
    offscreen rendering), on the editor's thread. */
class IEditorSyncListener
{
public:
	virtual ~IEditorSyncListener () noexcept = default;
	virtual void editorSynced (VST3Editor* editor) = 0;
};

/** The plug-in view of an edit controller, built from a template of a UI description file in
    the resource folder. Controls whose tag is a parameter ID are bound to that parameter. On
    Linux it embeds an X11 window in the host's window (kPlatformTypeX11EmbedWindowID) and runs
    on the host's run loop, which the host's IPlugFrame provides, or on the event pump given
    with setEventPump; on Windows it is a child window of the host's window
    (kPlatformTypeHWND) with its own timer.

    Sizing: the template's layout is drawn uniformly at a display zoom, the user's size choice
    (the zoom factor) times the content scale (the host's, else the system's), limited to
    EditorZoom's range. The host may resize the view (canResize), keeping the template's
    aspect ratio and the limits (checkSizeConstraint); a right click on the background (no
    control under it) opens a menu of the allowed zoom factors. The editor keeps the size of
    the host's window (the last size it answered with getSize, the host gave with onSize or
    granted with resizeView, or its parent window's when it follows it): whatever the order
    of the host's calls, once attached to a frame it asks the host for its size when that
    window has another, and when the host refuses, it draws at the zoom that fits into the
    host's window (the user's size choice stays).

    Parameters: a right click on a bound control opens the parameter's menu (the host's, with
    the editor's items, or the editor's own: popupParameterMenu); resting the mouse on a bound
    knob or turning it shows a readout of its name and value (ParameterReadout).

    Keys: the window's own (X11: those it gets while the mouse pointer is in it, all of them
    while a text field is open; Windows: while a field is open) and those the host forwards
    (onKeyDown) go to the frame. A click on a value display types a value (ValueEntry); knobs
    step with the arrow keys while the pointer lies on them. */
class VST3Editor : public Steinberg::Vst::EditorView,
                   public IController,
                   public VSTGUIEditorInterface,
                   public Steinberg::IPlugViewContentScaleSupport,
                   private IMouseObserver,
                   private IEditorWindowListener
{
public:
	VST3Editor (Steinberg::Vst::EditController* controller, UTF8StringPtr templateName,
	            UTF8StringPtr xmlFile);
	~VST3Editor () noexcept override;

	// IPlugView
	Steinberg::tresult PLUGIN_API isPlatformTypeSupported (Steinberg::FIDString type) override;
	/** Builds the views and the window; kResultFalse when the UI description or the window
	    cannot be made, kOutOfMemory when memory runs out (nothing is left behind then). When
	    the editor's size (after the system's scale) differs from the host's window, it asks
	    the host for its size (resizeView). */
	Steinberg::tresult PLUGIN_API attached (void* parent, Steinberg::FIDString type) override;
	Steinberg::tresult PLUGIN_API removed () override;
	/** Answers the editor's size; the host's window is taken to have it from now on. */
	Steinberg::tresult PLUGIN_API getSize (Steinberg::ViewRect* size) override;
	/** Once attached, the editor asks the new frame for its size if the host's window has
	    another (see attached). */
	Steinberg::tresult PLUGIN_API setFrame (Steinberg::IPlugFrame* frame) override;
	Steinberg::tresult PLUGIN_API canResize () override { return Steinberg::kResultTrue; }
	/** Makes `rect` the size nearest to it that the editor can take (EditorZoom::constrain),
	    keeping its left and top. */
	Steinberg::tresult PLUGIN_API checkSizeConstraint (Steinberg::ViewRect* rect) override;
	/** Takes the size the host gave the view: the window gets it, and the editor is drawn at
	    the largest zoom that fits into it. */
	Steinberg::tresult PLUGIN_API onSize (Steinberg::ViewRect* newSize) override;
	/** A key the host forwards (a UTF-16 character, VST 3 virtual key code and modifiers):
	    kResultTrue when the editor used it. */
	Steinberg::tresult PLUGIN_API onKeyDown (Steinberg::char16 key, Steinberg::int16 keyCode,
	                                         Steinberg::int16 modifiers) override;
	Steinberg::tresult PLUGIN_API onKeyUp (Steinberg::char16 key, Steinberg::int16 keyCode,
	                                       Steinberg::int16 modifiers) override;

	// IPlugViewContentScaleSupport
	/** kInvalidArgument for a factor that is not positive and finite; the display zoom is the
	    zoom factor times this factor, limited. */
	Steinberg::tresult PLUGIN_API setContentScaleFactor (ScaleFactor factor) override;

	/** The user's size choice, which the content scale multiplies; it asks the host for the
	    new size while attached (and is taken when the host gives it), else takes it at once. */
	void setZoomFactor (double factor);
	double getZoomFactor () const { return zoomFactor; }
	double getContentScaleFactor () const { return contentScale; }
	/** The zoom the editor is drawn at now. */
	double getDisplayZoom () const { return displayZoom; }
	/** The zoom limits and the template's size at 100 % (for a format's resize hints). */
	const EditorZoom& getZoomLimits () const { return zoomLimits; }
	/** The sizes the background's menu offers (none: no menu). */
	void setAllowedZoomFactors (std::vector<double> factors) { allowedZoomFactors = std::move (factors); }
	/** The look of the menus the editor shows. */
	const GenericOptionMenuTheme& getMenuTheme () const { return menuTheme; }
	/** The readout of the knob under the mouse or being turned. */
	ParameterReadout& getReadout () { return readout; }
	/** Sets parameter `tag` to `value` (normalized) as one user edit, as its controls do. */
	void editParameter (Steinberg::Vst::ParamID tag, Steinberg::Vst::ParamValue value);
	/** Sets parameter `tag` to its default as one user edit. */
	void resetToDefault (Steinberg::Vst::ParamID tag);

#if SMTG_OS_LINUX
	/** The pump the window takes its events from instead of the frame's run loop (null: the
	    run loop again); it must outlive the attachment. Takes effect at the next attached. */
	void setEventPump (X11EventPump* pump) { externalPump = pump; }
	/** Whether the window follows the size the host gives its parent window (an LV2 host,
	    which has no onSize). Takes effect at the next attached. */
	void setFollowsParentSize (bool state) { followsParentSize = state; }
	/** The window while attached, else null. */
	X11EditorWindow* getX11Window () const;
#endif

	/** Builds the views without a window (attached does this too); true at once when they
	    exist. False when the UI description or its template cannot be built, or the template
	    is larger than a window can be (32767 pixels a side). */
	bool open ();
	/** Removes the views (each sub-controller before the views of its scope). */
	void close ();
	bool isOpen () const { return frame != nullptr; }
	CFrame* getFrame () const { return frame.get (); }
	const UIDescription& getUIDescription () const { return *description; }
	Steinberg::Vst::EditController* getController () const { return controller; }

	/** Opens the field for typing the value of parameter `tag` in place of its value display,
	    with the parameter's text selected (as a click on the display does); false while the
	    editor is not open or shows no value display of it. */
	bool openValueEntry (Steinberg::Vst::ParamID tag);
	/** Opens a text field in the editor's look at `rect` (template coordinates) with `text`
	    selected, closing one still open. Enter (or Tab) offers the text to `commit`: taken
	    (true), the field closes; refused, it stays open in its red error look until the text
	    is edited. Escape, a click outside the field and the editor closing close it without a
	    commit, and `cancel` (may be null) hears of that. False while the editor is not open. */
	bool openTextEntry (const CRect& rect, const std::string& text, TextEntry::CommitFunction commit,
	                    TextEntry::CancelFunction cancel);

	/** Moves the bound controls to their parameters' values, then tells the sync listeners;
	    the window's timer does this. */
	void syncControls ();
	/** A listener is told of every sync until it unregisters; it must do so before it dies. */
	void registerSyncListener (IEditorSyncListener* listener);
	void unregisterSyncListener (IEditorSyncListener* listener);
	/** Opens the views if needed, syncs the controls and draws the editor into a new image at
	    its display zoom, as its window shows it (the template's size times the zoom). Null
	    when the editor cannot open. */
	std::unique_ptr<PixelImage> renderOffscreen ();

	// IController
	void valueChanged (CControl* control) override;
	void controlBeginEdit (CControl* control) override;
	void controlEndEdit (CControl* control) override;
	CView* createView (const UIAttributes& attributes, const IUIDescription* description) override;
	CView* verifyView (CView* view, const UIAttributes& attributes,
	                   const IUIDescription* description) override;
	IController* createSubController (UTF8StringPtr name,
	                                  const IUIDescription* description) override;

	// VSTGUIEditorInterface
	int32_t getKnobMode () const override;

	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
	REFCOUNT_METHODS (Steinberg::Vst::EditorView)

private:
	/** Opens the views and the window in the host's window `parent`; kResultFalse when
	    either cannot be made (attached turns running out of memory into kOutOfMemory). */
	Steinberg::tresult attachWindow (void* parent, Steinberg::FIDString type);
	/** Asks for the size of the zoom factor `factor` at the content scale: from the host
	    while attached to a frame and the host's window has another size, at once when not. */
	void requestZoom (double factor);
	/** Asks the host for the editor's size when the host's window has another (or the host
	    never learnt it), once attached to a frame. */
	void reportSize ();
	/** Asks the host's frame for `pixelSize`, the size of the pending request: taken when the
	    host grants it, the zoom that fits the host's window when it refuses. */
	void askHost (const CPoint& pixelSize);
	/** Takes `pixelSize` as the view's size: the display zoom fits into it (exactly the
	    requested one when that gives this size) and the window follows. */
	void applySize (const CPoint& pixelSize);
	/** Draws the editor at `zoom` in a view of `pixelSize`; the pending request is done. */
	void showAt (const CPoint& pixelSize, double zoom);
	/** A new content scale: the display zoom follows the zoom factor times it. */
	void changeContentScale (double scale);
	/** The size menu at `where`, with the current zoom factor checked. */
	void popupSizeMenu (const CPoint& where, const CButtonState& buttons);
	/** The menu of parameter `tag` at `where`. */
	void popupParameterMenu (Steinberg::Vst::ParamID tag, const CPoint& where,
	                         const CButtonState& buttons);
	/** The platform's window in the host's window `parent` (vst3editor_x11.cpp,
	    vst3editor_win32.cpp); null when it cannot be made. */
	std::unique_ptr<IEditorWindow> createWindow (void* parent);
	/** Closes the window and what runs it. */
	void destroyWindow ();

	// IMouseObserver: the right click that opens the size or a parameter's menu
	CMouseEventResult onMouseDown (CFrame* frame, const CPoint& where,
	                               const CButtonState& buttons) override;
	// IEditorWindowListener
	void onWindowIdle () override { syncControls (); }
	void onSystemScaleChanged (double scale) override;
	void onParentResized (const CPoint& pixelSize) override;

	std::string templateName;
	std::unique_ptr<UIDescription> description;
	bool descriptionRead {false};
	CPoint templateSize;
	EditorZoom zoomLimits {CPoint ()};
	double zoomFactor {1.};
	double contentScale {1.};
	bool contentScaleFromHost {false};
	double displayZoom {1.};
	/** A size asked for and not yet taken; a size of exactly its pixels takes it. */
	struct Request
	{
		double zoomFactor;
		double displayZoom;
	};
	std::optional<Request> request;
	/** The size of the host's window, as far as the editor knows it. */
	std::optional<CPoint> hostSize;
	/** Counts the sizes taken, to tell whether the host called onSize from resizeView. */
	Steinberg::uint32 sizesApplied {0};
	std::vector<double> allowedZoomFactors;
	GenericOptionMenuTheme menuTheme;
	VST3EditorDelegate* delegate;
	ParameterBinding binding;
	ParameterReadout readout {binding, controller};
	TextEntry textEntry;
	ValueEntry valueEntry {controller, binding, textEntry, menuTheme};
	DispatchList<IEditorSyncListener> syncListeners;
	ViewPtr<CFrame> frame;
#if SMTG_OS_LINUX
	X11EventPump* externalPump {nullptr};
	std::unique_ptr<X11EventPump> runLoopPump;
	bool followsParentSize {false};
#endif
	std::unique_ptr<IEditorWindow> window;
};

} // namespace VSTGUI
