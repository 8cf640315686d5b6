// Where the controls of the shipped plug.uidesc lie, read from the file
// itself, so that the editor tests follow the layout wherever it moves.
// Views are found by their role: a parameter's control by its control tag
// and class, the about panel's label and button by class inside the scope
// of the "AboutController" sub-controller, the envelope display by its class.
#pragma once

#include "vstgui/lib/crect.h"

#include <pugixml.hpp>
#include <string>

namespace VeluneTest {

class EditorLayout
{
public:
	/** Reads the description at `path`; the test fails when it cannot. */
	explicit EditorLayout (const std::string& path);

	/** The size of the editor: its template "view". */
	VSTGUI::CPoint editorSize () const;
	/** The view of `viewClass` bound to the control tag named `tagName`, in
	    editor coordinates. */
	VSTGUI::CRect control (const std::string& viewClass, const std::string& tagName) const;
	VSTGUI::CRect aboutLabel () const;
	VSTGUI::CRect aboutButton () const;
	VSTGUI::CRect envelopeDisplay () const;

	/** The description with the about panel's button moved ahead of its label. */
	std::string withAboutButtonFirst () const;
	/** The description with a second label right after the about panel's label. */
	std::string withSecondAboutLabel () const;

private:
	pugi::xml_node aboutChild (const char* viewClass) const;
	VSTGUI::CRect rectOf (pugi::xml_node view) const;
	std::string text (const pugi::xml_document& document) const;

	pugi::xml_document document;
};

} // namespace VeluneTest
