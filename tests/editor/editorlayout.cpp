#include "editorlayout.h"

#include "vstgui/uidescription/uiattributes.h"

#include <gtest/gtest.h>
#include <sstream>

namespace VeluneTest {

using namespace VSTGUI;

namespace {

CPoint pointAttribute (pugi::xml_node node, const char* name)
{
	UIAttributes attributes;
	attributes.setAttribute (name, node.attribute (name).value ());
	CPoint point;
	EXPECT_TRUE (attributes.getPointAttribute (name, point)) << node.path () << " " << name;
	return point;
}

/** The view that starts the about panel's scope. */
pugi::xml_node aboutPanelIn (const pugi::xml_document& document)
{
	return document.find_node ([] (pugi::xml_node node) {
		return std::string ("AboutController") == node.attribute ("sub-controller").value ();
	});
}

} // namespace

EditorLayout::EditorLayout (const std::string& path)
{
	const auto result = document.load_file (path.c_str ());
	EXPECT_TRUE (result) << path << ": " << result.description ();
}

CRect EditorLayout::rectOf (pugi::xml_node view) const
{
	if (!view)
	{
		ADD_FAILURE () << "plug.uidesc has no such view";
		return {};
	}
	// Origins are relative to the parent view; the template is the editor.
	CPoint origin;
	for (auto node = view; node && std::string (node.name ()) == "view"; node = node.parent ())
	{
		const CPoint offset = pointAttribute (node, "origin");
		origin.x += offset.x;
		origin.y += offset.y;
	}
	const CPoint size = pointAttribute (view, "size");
	return CRect (origin.x, origin.y, origin.x + size.x, origin.y + size.y);
}

CPoint EditorLayout::editorSize () const
{
	return pointAttribute (document.child ("vstgui-ui-description").find_child_by_attribute ("template", "name", "view"),
	                       "size");
}

CRect EditorLayout::control (const std::string& viewClass, const std::string& tagName) const
{
	return rectOf (document.find_node ([&] (pugi::xml_node node) {
		return viewClass == node.attribute ("class").value () &&
		       tagName == node.attribute ("control-tag").value ();
	}));
}

pugi::xml_node EditorLayout::aboutChild (const char* viewClass) const
{
	return aboutPanelIn (document).find_child_by_attribute ("view", "class", viewClass);
}

CRect EditorLayout::aboutLabel () const
{
	return rectOf (aboutChild ("CTextLabel"));
}

CRect EditorLayout::aboutButton () const
{
	return rectOf (aboutChild ("COnOffButton"));
}

CRect EditorLayout::envelopeDisplay () const
{
	return rectOf (document.find_node ([] (pugi::xml_node node) {
		return std::string ("CEnvelopeDisplay") == node.attribute ("class").value ();
	}));
}

std::string EditorLayout::text (const pugi::xml_document& changed) const
{
	std::ostringstream out;
	changed.save (out);
	return out.str ();
}

std::string EditorLayout::withAboutButtonFirst () const
{
	pugi::xml_document changed;
	changed.reset (document);
	auto panel = aboutPanelIn (changed);
	auto label = panel.find_child_by_attribute ("view", "class", "CTextLabel");
	auto button = panel.find_child_by_attribute ("view", "class", "COnOffButton");
	EXPECT_TRUE (label && button);
	panel.insert_move_before (button, label);
	// a title, so that a label that keeps it would show
	label.append_attribute ("title") = "placeholder";
	return text (changed);
}

std::string EditorLayout::withSecondAboutLabel () const
{
	pugi::xml_document changed;
	changed.reset (document);
	auto panel = aboutPanelIn (changed);
	auto label = panel.find_child_by_attribute ("view", "class", "CTextLabel");
	EXPECT_TRUE (label);
	panel.insert_copy_after (label, label);
	return text (changed);
}

} // namespace VeluneTest
