#pragma once

#include "../lib/cview.h"
#include "iuidescription.h"
#include "uiattributes.h"

#include <string>

namespace VSTGUI {
namespace UIViewFactory {

/** Creates a view of the class named by the "class" attribute (CView, CViewContainer,
    CTextLabel, CParamDisplay, COnOffButton, CKnob, CEnvelopeDisplay) and applies the other
    attributes, looking up bitmaps, fonts, colours, control tags and control listeners in
    `description`. Null, with `error` telling why, when the class is unknown or an attribute
    cannot be read. */
ViewPtr<> createView (const UIAttributes& attributes, const IUIDescription* description,
                      std::string& error);

} // namespace UIViewFactory
} // namespace VSTGUI
