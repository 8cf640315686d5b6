/*
 * Builds one VSTGUI view from the attributes of a single UI description node. createView looks up
 * the "class" attribute in a static table of creators. Each creator constructs the view at the
 * rectangle given by "origin" and "size", then runs an apply function that reads further
 * attributes through an AttributeReader. The apply functions are chained with &&, from the most
 * general class down (view, then control, then the class's own attributes). So the first attribute
 * that does not read stops the chain, leaves its message in the shared error string, and causes
 * the half-built view to be dropped. Bitmaps, fonts, colours, gradients, control tags and
 * listeners are names that the IUIDescription resolves.
 */
#include "uiviewfactory.h"

#include "../lib/cbitmap.h"
#include "../lib/cenvelopedisplay.h"
#include "../lib/cgradientview.h"
#include "../lib/controls/cbuttons.h"
#include "../lib/controls/cknob.h"
#include "../lib/controls/ctextbutton.h"
#include "../lib/controls/ctextlabel.h"
#include "../lib/cviewcontainer.h"

#include <functional>
#include <map>

namespace VSTGUI {
namespace UIViewFactory {
namespace {

/** Reads typed attributes; a missing attribute leaves the value alone, one that does not read
    records the error and answers false. */
class AttributeReader
{
public:
	// All three are held by reference, so the reader must not outlive the attributes or the
	// caller's error string, which every failure writes into.
	AttributeReader (const UIAttributes& attributes, const IUIDescription* description,
	                 std::string& error)
	: attributes (attributes), description (description), error (error)
	{
	}

	const UIAttributes& getAttributes () const { return attributes; }
	const IUIDescription* getDescription () const { return description; }

	bool point (const char* name, CPoint& value) const
	{
		// Success is whatever the UIAttributes getter reports; check only turns a false into a
		// message.
		return check (attributes.getPointAttribute (name, value), name);
	}
	bool number (const char* name, double& value) const
	{
		return check (attributes.getDoubleAttribute (name, value), name);
	}
	bool boolean (const char* name, bool& value) const
	{
		return check (attributes.getBooleanAttribute (name, value), name);
	}
	bool color (const char* name, CColor& value) const
	{
		auto text = attributes.getAttributeValue (name);
		// Colours, fonts and gradients are names, not literal values: the attribute text is a key
		// into the description, and a name it does not know counts as unusable.
		return !text || check (description->getColor (text->c_str (), value), name);
	}
	bool font (const char* name, CFontDesc& value) const
	{
		auto text = attributes.getAttributeValue (name);
		return !text || check (description->getFont (text->c_str (), value), name);
	}
	bool gradient (const char* name, CGradient& value) const
	{
		auto text = attributes.getAttributeValue (name);
		return !text || check (description->getGradient (text->c_str (), value), name);
	}
	bool bitmap (const char* name, std::shared_ptr<CBitmap>& value) const
	{
		auto text = attributes.getAttributeValue (name);
		if (!text)
			return true;
		// A name the description does not know yields a null bitmap, which is reported as unusable
		// while value keeps that null.
		value = description->getBitmap (text->c_str ());
		return check (value != nullptr, name);
	}
	/** Calls `apply` with the value when the attribute reads. */
	template <typename T, typename Apply>
	bool apply (bool (AttributeReader::*read) (const char*, T&) const, const char* name,
	            Apply&& applyValue) const
	{
		// When the attribute is absent, applyValue is never called, so the view keeps its
		// constructor default rather than the T{} placeholder below.
		if (!attributes.hasAttribute (name))
			return true;
		// Value-initialised only as a target for the read; it reaches applyValue only after a
		// successful read.
		T value {};
		if (!(this->*read) (name, value))
			return false;
		applyValue (value);
		return true;
	}

private:
	bool check (bool ok, const char* name) const
	{
		// The message quotes the attribute's own text, e.g. attribute 'angle-start' has an
		// unusable value 'abc'. A later failure would overwrite an earlier message, but the &&
		// chains stop at the first one.
		if (!ok)
			error = std::string ("attribute '") + name + "' has an unusable value '" +
			        *attributes.getAttributeValue (name) + "'";
		return ok;
	}

	const UIAttributes& attributes;
	const IUIDescription* description;
	std::string& error;
};

bool applyView (CView& view, const AttributeReader& r)
{
	// The order within the chain matters: a bad bitmap stops evaluation before "transparent" is
	// read.
	return r.apply (&AttributeReader::bitmap, "bitmap",
	                [&] (std::shared_ptr<CBitmap> b) { view.setBackground (std::move (b)); }) &&
	       r.apply (&AttributeReader::boolean, "transparent",
	                [&] (bool b) { view.setTransparency (b); });
}

bool applyContainer (CViewContainer& view, const AttributeReader& r)
{
	// Container attributes come after the plain view ones, so a failing bitmap stops the chain
	// before "background-color" is looked up.
	return applyView (view, r) &&
	       r.apply (&AttributeReader::color, "background-color",
	                [&] (const CColor& c) { view.setBackgroundColor (c); });
}

bool applyControl (CControl& control, const AttributeReader& r, std::string& error)
{
	auto tagName = r.getAttributes ().getAttributeValue ("control-tag");
	if (tagName)
	{
		// A negative tag means the description has no such name. An unknown tag fails the whole
		// view rather than leaving it untagged.
		int32_t tag = r.getDescription ()->getTagForName (tagName->c_str ());
		if (tag < 0)
		{
			error = "unknown control tag '" + *tagName + "'";
			return false;
		}
		control.setTag (tag);
	}
	// The listener is requested even when there is no control-tag, with a null name, so the
	// description decides what an untagged control is connected to.
	control.setListener (
	    r.getDescription ()->getControlListener (tagName ? tagName->c_str () : nullptr));
	// toFloat adapts a float setter to the double the reader yields, narrowing with static_cast;
	// e.g. default-value "0.5" is read as 0.5 and set as 0.5f.
	auto toFloat = [] (auto set) { return [set] (double v) { set (static_cast<float> (v)); }; };
	// Tag and listener are set before the generic view attributes. A control that fails later has
	// them set, but is discarded by its creator anyway.
	return applyView (control, r) &&
	       r.apply (&AttributeReader::number, "default-value",
	                toFloat ([&] (float v) { control.setDefaultValue (v); })) &&
	       r.apply (&AttributeReader::number, "wheel-inc-value",
	                toFloat ([&] (float v) { control.setWheelInc (v); }));
}

/** Calls `apply` with the value of the list attribute `name` that `choices` names. */
template <typename T, typename Apply>
bool applyChoice (const AttributeReader& r, const char* name,
                  const std::map<std::string, T>& choices, std::string& error, Apply&& apply)
{
	// The choice is matched on the exact attribute text, so spelling and case must agree with the
	// map keys: "Left" is not found and fails.
	auto text = r.getAttributes ().getAttributeValue (name);
	if (!text)
		return true;
	auto it = choices.find (*text);
	if (it == choices.end ())
	{
		error = std::string ("attribute '") + name + "' has an unusable value '" + *text + "'";
		return false;
	}
	apply (it->second);
	return true;
}

template <typename Apply>
bool applyTextAlignment (const AttributeReader& r, std::string& error, Apply&& apply)
{
	// Only these three spellings are accepted; anything else fails through applyChoice with the
	// attribute's text in the message.
	static const std::map<std::string, CHoriTxtAlign> alignments {
	    {"left", kLeftText}, {"center", kCenterText}, {"right", kRightText}};
	return applyChoice (r, "text-alignment", alignments, error, apply);
}

bool applyParamDisplay (CParamDisplay& display, const AttributeReader& r, std::string& error)
{
	CFontDesc normalFont;
	// The description's "~ NormalFont" is applied first when it exists, so a "font" attribute in
	// the chain below overrides it.
	if (r.getDescription ()->getFont ("~ NormalFont", normalFont))
		display.setFont (normalFont);
	// Each boolean style attribute sets or clears one bit and keeps the others; with style bits
	// 0b110 and flag 0b010, true leaves 0b110 and false gives 0b100.
	auto styleFlag = [&] (int32_t flag) {
		return [&display, flag] (bool on) {
			display.setStyle (on ? (display.getStyle () | flag) : (display.getStyle () & ~flag));
		};
	};
	// Each style flag reads the style as it stands at its turn, so no-frame and round-rect
	// combine. value-precision is truncated by the uint8_t cast, so "2.9" gives a precision of 2.
	return applyControl (display, r, error) &&
	       applyTextAlignment (r, error, [&] (CHoriTxtAlign a) { display.setHoriAlign (a); }) &&
	       r.apply (&AttributeReader::font, "font",
	                [&] (const CFontDesc& f) { display.setFont (f); }) &&
	       r.apply (&AttributeReader::color, "font-color",
	                [&] (const CColor& c) { display.setFontColor (c); }) &&
	       r.apply (&AttributeReader::color, "back-color",
	                [&] (const CColor& c) { display.setBackColor (c); }) &&
	       r.apply (&AttributeReader::color, "frame-color",
	                [&] (const CColor& c) { display.setFrameColor (c); }) &&
	       r.apply (&AttributeReader::boolean, "style-no-frame",
	                styleFlag (CParamDisplay::kNoFrame)) &&
	       r.apply (&AttributeReader::boolean, "style-round-rect",
	                styleFlag (CParamDisplay::kRoundRectStyle)) &&
	       r.apply (&AttributeReader::number, "round-rect-radius",
	                [&] (double v) { display.setRoundRectRadius (v); }) &&
	       r.apply (&AttributeReader::number, "value-precision",
	                [&] (double v) { display.setPrecision (static_cast<uint8_t> (v)); });
}

bool applyKnob (CKnob& knob, const AttributeReader& r, std::string& error)
{
	// The knob goes through applyControl first, so it has a tag and listener. Its numeric
	// attributes pass through as doubles, and the first one that fails stops all later ones.
	return applyControl (knob, r, error) &&
	       r.apply (&AttributeReader::number, "angle-start",
	                [&] (double v) { knob.setStartAngle (v); }) &&
	       r.apply (&AttributeReader::number, "angle-range",
	                [&] (double v) { knob.setRangeAngle (v); }) &&
	       r.apply (&AttributeReader::number, "zoom-factor",
	                [&] (double v) { knob.setZoomFactor (v); }) &&
	       r.apply (&AttributeReader::color, "corona-color",
	                [&] (const CColor& c) { knob.setCoronaColor (c); }) &&
	       r.apply (&AttributeReader::color, "corona-track-color",
	                [&] (const CColor& c) { knob.setCoronaTrackColor (c); }) &&
	       r.apply (&AttributeReader::number, "corona-inset",
	                [&] (double v) { knob.setCoronaInset (v); }) &&
	       r.apply (&AttributeReader::number, "corona-line-width",
	                [&] (double v) { knob.setCoronaLineWidth (v); }) &&
	       r.apply (&AttributeReader::color, "handle-color",
	                [&] (const CColor& c) { knob.setHandleColor (c); }) &&
	       r.apply (&AttributeReader::number, "handle-line-width",
	                [&] (double v) { knob.setHandleLineWidth (v); }) &&
	       r.apply (&AttributeReader::number, "value-inset",
	                [&] (double v) { knob.setValueInset (v); });
}

bool applyEnvelopeDisplay (CEnvelopeDisplay& display, const AttributeReader& r, std::string&)
{
	CFontDesc smallFont;
	if (r.getDescription ()->getFont ("~ NormalFontSmaller", smallFont))
		display.setFont (smallFont);
	// The title is raw attribute text, not a name looked up in the description.
	if (auto title = r.getAttributes ().getAttributeValue ("title"))
		display.setTitle (*title);
	// Binds one colour attribute to one setter through a member pointer, so that the chain below
	// stays one line per attribute.
	auto color = [&] (const char* name, void (CEnvelopeDisplay::*set) (const CColor&)) {
		return r.apply (&AttributeReader::color, name, [&] (const CColor& c) { (display.*set) (c); });
	};
	// Uses applyView rather than applyControl, so an envelope display gets no tag or listener. "~
	// NormalFontSmaller" is set above as a default that the "font" attribute can override.
	return applyView (display, r) &&
	       r.apply (&AttributeReader::font, "font", [&] (const CFontDesc& f) { display.setFont (f); }) &&
	       color ("font-color", &CEnvelopeDisplay::setFontColor) &&
	       color ("back-color", &CEnvelopeDisplay::setBackColor) &&
	       color ("frame-color", &CEnvelopeDisplay::setFrameColor) &&
	       color ("grid-color", &CEnvelopeDisplay::setGridColor) &&
	       color ("curve-color", &CEnvelopeDisplay::setCurveColor) &&
	       color ("fill-color", &CEnvelopeDisplay::setFillColor) &&
	       color ("inactive-color", &CEnvelopeDisplay::setInactiveColor) &&
	       r.apply (&AttributeReader::number, "round-rect-radius",
	                [&] (double v) { display.setRoundRectRadius (v); });
}

bool applyGradientView (CGradientView& view, const AttributeReader& r, std::string& error)
{
	static const std::map<std::string, CGradientView::GradientStyle> styles {
	    {"linear", CGradientView::kLinearGradient}, {"radial", CGradientView::kRadialGradient}};
	// Only "linear" and "radial" are accepted as gradient-style; the style is applied before the
	// gradient itself is looked up.
	return applyView (view, r) &&
	       applyChoice (r, "gradient-style", styles, error,
	                    [&] (CGradientView::GradientStyle s) { view.setGradientStyle (s); }) &&
	       r.apply (&AttributeReader::gradient, "gradient",
	                [&] (const CGradient& g) { view.setGradient (g); }) &&
	       r.apply (&AttributeReader::number, "gradient-angle",
	                [&] (double v) { view.setGradientAngle (v); }) &&
	       r.apply (&AttributeReader::point, "radial-center",
	                [&] (const CPoint& p) { view.setRadialCenter (p); }) &&
	       r.apply (&AttributeReader::number, "radial-radius",
	                [&] (double v) { view.setRadialRadius (v); }) &&
	       r.apply (&AttributeReader::number, "round-rect-radius",
	                [&] (double v) { view.setRoundRectRadius (v); }) &&
	       r.apply (&AttributeReader::color, "frame-color",
	                [&] (const CColor& c) { view.setFrameColor (c); }) &&
	       r.apply (&AttributeReader::number, "frame-width",
	                [&] (double v) { view.setFrameWidth (v); });
}

bool applyTextButton (CTextButton& button, const AttributeReader& r, std::string& error)
{
	CFontDesc normalFont;
	if (r.getDescription ()->getFont ("~ NormalFont", normalFont))
		button.setFont (normalFont);
	// The title is set before the chain runs, so it stays even if a later attribute fails (the
	// button is then discarded).
	if (auto title = r.getAttributes ().getAttributeValue ("title"))
		button.setTitle (*title);
	auto color = [&] (const char* name, void (CTextButton::*set) (const CColor&)) {
		return r.apply (&AttributeReader::color, name, [&] (const CColor& c) { (button.*set) (c); });
	};
	auto gradient = [&] (const char* name, void (CTextButton::*set) (const CGradient&)) {
		return r.apply (&AttributeReader::gradient, name, [&] (const CGradient& g) { (button.*set) (g); });
	};
	// The first chained call sets the tag and listener, as for any control. Text alignment here
	// goes to setTextAlignment rather than a param display's setHoriAlign.
	return applyControl (button, r, error) &&
	       applyTextAlignment (r, error, [&] (CHoriTxtAlign a) { button.setTextAlignment (a); }) &&
	       r.apply (&AttributeReader::boolean, "kick-style", [&] (bool kick) {
		       // true gives the kick style and false the on/off style; an absent "kick-style"
		       // leaves the style the button was constructed with.
		       button.setStyle (kick ? CTextButton::kKickStyle : CTextButton::kOnOffStyle);
	       }) &&
	       r.apply (&AttributeReader::font, "font", [&] (const CFontDesc& f) { button.setFont (f); }) &&
	       color ("text-color", &CTextButton::setTextColor) &&
	       color ("text-color-highlighted", &CTextButton::setTextColorHighlighted) &&
	       color ("frame-color", &CTextButton::setFrameColor) &&
	       color ("frame-color-highlighted", &CTextButton::setFrameColorHighlighted) &&
	       gradient ("gradient", &CTextButton::setGradient) &&
	       gradient ("gradient-highlighted", &CTextButton::setGradientHighlighted) &&
	       r.apply (&AttributeReader::number, "frame-width",
	                [&] (double v) { button.setFrameWidth (v); }) &&
	       r.apply (&AttributeReader::number, "round-radius",
	                [&] (double v) { button.setRoundRadius (v); }) &&
	       r.apply (&AttributeReader::number, "text-margin",
	                [&] (double v) { button.setTextMargin (v); });
}

using Creator = std::function<ViewPtr<> (const CRect&, const AttributeReader&, std::string&)>;

// Wraps an apply function into a Creator for class T: construct the view at the rectangle, apply
// the attributes, and return a null view instead of the built one when any attribute fails.
template <typename T, typename Apply>
Creator creator (Apply applyAttributes)
{
	return [applyAttributes] (const CRect& size, const AttributeReader& r, std::string& error) {
		ViewPtr<T> view (new T (size));
		if (!applyAttributes (*view, r, error))
			return ViewPtr<> ();
		// The typed pointer is released into an untyped ViewPtr<> so that every creator has the
		// same return type.
		return ViewPtr<> (view.release ());
	};
}

const std::map<std::string, Creator>& creators ()
{
	// Built once on first use. The keys are the exact "class" spellings accepted. CTextLabel sets
	// its title and then reuses the param display's attributes.
	static const std::map<std::string, Creator> table {
	    {"CView", creator<CView> ([] (CView& v, const AttributeReader& r, std::string&) {
		     return applyView (v, r);
	     })},
	    {"CViewContainer",
	     creator<CViewContainer> ([] (CViewContainer& v, const AttributeReader& r, std::string&) {
		     return applyContainer (v, r);
	     })},
	    {"CParamDisplay", creator<CParamDisplay> (applyParamDisplay)},
	    {"CTextLabel", creator<CTextLabel> ([] (CTextLabel& v, const AttributeReader& r,
	                                            std::string& error) {
		     // Set before applyParamDisplay, which applies fonts, colours and style but never the
		     // label's text.
		     if (auto title = r.getAttributes ().getAttributeValue ("title"))
			     v.setText (*title);
		     return applyParamDisplay (v, r, error);
	     })},
	    {"COnOffButton", creator<COnOffButton> (applyControl)},
	    {"CKnob", creator<CKnob> (applyKnob)},
	    {"CEnvelopeDisplay", creator<CEnvelopeDisplay> (applyEnvelopeDisplay)},
	    {"CGradientView", creator<CGradientView> (applyGradientView)},
	    {"CTextButton", creator<CTextButton> (applyTextButton)},
	};
	return table;
}

} // namespace

ViewPtr<> createView (const UIAttributes& attributes, const IUIDescription* description,
                      std::string& error)
{
	auto className = attributes.getAttributeValue ("class");
	// A missing class and an unknown one both reach the error branch below, each with its own
	// message.
	auto it = className ? creators ().find (*className) : creators ().end ();
	if (it == creators ().end ())
	{
		error = className ? "unknown view class '" + *className + "'" : "view without a class";
		return nullptr;
	}
	// The reader writes into the caller's error, so a failure inside any apply function is
	// reported through this same string.
	AttributeReader reader (attributes, description, error);
	CPoint origin, size;
	// Origin and size are read before any view is built; origin (10,20) with size (100,30) gives
	// the rectangle from (10,20) to (110,50).
	if (!reader.point ("origin", origin) || !reader.point ("size", size))
		return nullptr;
	return it->second (CRect (origin, size), reader, error);
}

} // namespace UIViewFactory
} // namespace VSTGUI
