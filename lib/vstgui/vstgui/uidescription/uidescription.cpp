#include "uidescription.h"

#include "../lib/cbitmap.h"
#include "../lib/cviewcontainer.h"
#include "../lib/vstguiinit.h"
#include "icontroller.h"
#include "uiviewfactory.h"

#include <cstring>
#include <filesystem>

namespace VSTGUI {

namespace {

constexpr const char* kDefaultFontFamily = "DejaVu Sans";

const std::map<std::string, CCoord>& standardFontSizes ()
{
	static const std::map<std::string, CCoord> sizes {
	    {"~ SystemFont", 12.},      {"~ NormalFontVeryBig", 18.}, {"~ NormalFontBig", 14.},
	    {"~ NormalFont", 12.},      {"~ NormalFontSmall", 11.},   {"~ NormalFontSmaller", 10.},
	    {"~ NormalFontVerySmall", 9.}};
	return sizes;
}

const std::map<std::string, CColor>& standardColors ()
{
	static const std::map<std::string, CColor> table {
	    {"~ BlackCColor", kBlackCColor},
	    {"~ WhiteCColor", kWhiteCColor},
	    {"~ TransparentCColor", kTransparentCColor},
	    {"~ GreyCColor", CColor (127, 127, 127)}};
	return table;
}

UIAttributes attributesOf (const pugi::xml_node& node)
{
	UIAttributes attributes;
	for (const auto& attribute : node.attributes ())
		attributes.setAttribute (attribute.name (), attribute.value ());
	return attributes;
}

template <typename T>
bool lookup (const std::map<std::string, T>& table, UTF8StringPtr name, T& value)
{
	auto it = name ? table.find (name) : table.end ();
	if (it == table.end ())
		return false;
	value = it->second;
	return true;
}

/** Restores the scope's controller when the scope ends. */
class ControllerScope
{
public:
	ControllerScope (IController*& current) : current (current), outer (current) {}
	~ControllerScope () { current = outer; }

private:
	IController*& current;
	IController* outer;
};

} // namespace

UIDescription::UIDescription (UTF8StringPtr fileName) : fileName (fileName ? fileName : "") {}

UIDescription::~UIDescription () noexcept = default;

bool UIDescription::fail (std::string message)
{
	error = fileName + ": " + std::move (message);
	return false;
}

bool UIDescription::parse ()
{
	const std::string path = getResourcePath (fileName);
	auto result = document.load_file (path.c_str ());
	if (!result)
		return fail (result.status == pugi::status_file_not_found
		                 ? "cannot be opened"
		                 : std::string ("malformed XML: ") + result.description ());
	auto root = document.document_element ();
	if (std::strcmp (root.name (), "vstgui-ui-description") != 0)
		return fail ("the root element is not vstgui-ui-description");

	const std::string folder = std::filesystem::path (path).parent_path ().string ();
	fontFiles = std::make_unique<FontFileCollection> (folder);
	return readBitmaps (root.child ("bitmaps"), folder) && readFonts (root.child ("fonts")) &&
	       readColors (root.child ("colors")) && readControlTags (root.child ("control-tags"));
}

bool UIDescription::readBitmaps (const pugi::xml_node& section, const std::string& folder)
{
	for (const auto& node : section.children ("bitmap"))
	{
		std::string name = node.attribute ("name").value ();
		std::string file = node.attribute ("path").value ();
		if (name.empty () || file.empty ())
			return fail ("a bitmap needs a name and a path");
		auto bitmap = CBitmap::loadPNG ((std::filesystem::path (folder) / file).string ());
		if (!bitmap)
			return fail ("bitmap '" + name + "' (" + file + ") cannot be read as PNG");
		bitmaps[name] = std::move (bitmap);
	}
	return true;
}

bool UIDescription::readFonts (const pugi::xml_node& section)
{
	for (const auto& node : section.children ("font"))
	{
		std::string name = node.attribute ("name").value ();
		std::string family = node.attribute ("font-name").value ();
		UIAttributes attributes = attributesOf (node);
		double size = 12.;
		bool bold = false, italic = false;
		if (name.empty () || family.empty () || !attributes.getDoubleAttribute ("size", size) ||
		    size <= 0. || !attributes.getBooleanAttribute ("bold", bold) ||
		    !attributes.getBooleanAttribute ("italic", italic))
			return fail ("font '" + name + "' is incomplete or malformed");
		int32_t style = (bold ? kBoldFace : kNormalFace) | (italic ? kItalicFace : kNormalFace);
		fonts[name] = CFontDesc (family, size, style, fontFiles->find (family, style));
	}
	return true;
}

bool UIDescription::readColors (const pugi::xml_node& section)
{
	for (const auto& node : section.children ("color"))
	{
		std::string name = node.attribute ("name").value ();
		auto value = node.attribute ("rgba") ? node.attribute ("rgba") : node.attribute ("rgb");
		CColor color;
		if (name.empty () || !parseColorLiteral (value.value (), color))
			return fail ("color '" + name + "' is incomplete or malformed");
		colors[name] = color;
	}
	return true;
}

bool UIDescription::readControlTags (const pugi::xml_node& section)
{
	for (const auto& node : section.children ("control-tag"))
	{
		std::string name = node.attribute ("name").value ();
		double tag = -1.;
		if (name.empty () || !parseNumber (node.attribute ("tag").value (), tag) || tag < 0. ||
		    tag != static_cast<int32_t> (tag))
			return fail ("control tag '" + name + "' is incomplete or malformed");
		controlTags[name] = static_cast<int32_t> (tag);
	}
	return true;
}

pugi::xml_node UIDescription::findTemplate (UTF8StringPtr name) const
{
	if (!name)
		return {};
	return document.child ("vstgui-ui-description").find_child_by_attribute ("template", "name", name);
}

bool UIDescription::getTemplateSize (UTF8StringPtr name, CPoint& size) const
{
	auto node = findTemplate (name);
	return node && attributesOf (node).getPointAttribute ("size", size);
}

ViewPtr<> UIDescription::createView (UTF8StringPtr templateName, IController* outerController)
{
	auto node = findTemplate (templateName);
	if (!node)
	{
		fail (std::string ("no template '") + (templateName ? templateName : "") + "'");
		return nullptr;
	}
	ControllerScope scope (controller);
	controller = outerController;
	ViewPtr<> view;
	if (!createViewFromNode (node, view))
		return nullptr;
	if (!view)
		fail (std::string ("the controller rejected the view of template '") + templateName + "'");
	return view;
}

bool UIDescription::createViewFromNode (const pugi::xml_node& node, ViewPtr<>& view)
{
	const UIAttributes attributes = attributesOf (node);
	ControllerScope scope (controller);
	std::unique_ptr<IController> subController;
	auto subControllerName = attributes.getAttributeValue ("sub-controller");
	if (subControllerName && controller)
	{
		subController.reset (controller->createSubController (subControllerName->c_str (), this));
		if (subController)
			controller = subController.get ();
	}

	if (attributes.hasAttribute ("custom-view-name") && controller)
		view.reset (controller->createView (attributes, this));
	if (!view)
	{
		std::string viewError;
		view = UIViewFactory::createView (attributes, this, viewError);
		if (!view)
			return fail (viewError);
	}
	if (controller)
	{
		CView* verified = controller->verifyView (view.get (), attributes, this);
		if (verified != view.get ())
			view.reset (verified);
	}
	if (!view)
		return true;
	if (subController)
		view->setSubController (std::move (subController));

	if (auto container = view->asViewContainer ())
	{
		for (const auto& childNode : node.children ("view"))
		{
			ViewPtr<> child;
			if (!createViewFromNode (childNode, child))
				return false;
			if (child)
				container->addView (child.release ());
		}
	}
	return true;
}

std::shared_ptr<CBitmap> UIDescription::getBitmap (UTF8StringPtr name) const
{
	auto it = name ? bitmaps.find (name) : bitmaps.end ();
	return it == bitmaps.end () ? nullptr : it->second;
}

bool UIDescription::getFont (UTF8StringPtr name, CFontDesc& font) const
{
	if (lookup (fonts, name, font))
		return true;
	CCoord size = 0.;
	if (!lookup (standardFontSizes (), name, size))
		return false;
	font = CFontDesc (kDefaultFontFamily, size, kNormalFace,
	                  fontFiles ? fontFiles->find (kDefaultFontFamily, kNormalFace) : nullptr);
	return true;
}

bool UIDescription::getColor (UTF8StringPtr name, CColor& color) const
{
	return lookup (colors, name, color) || lookup (standardColors (), name, color) ||
	       (name && parseColorLiteral (name, color));
}

int32_t UIDescription::getTagForName (UTF8StringPtr name) const
{
	if (!name)
		return -1;
	auto it = controlTags.find (name);
	int32_t tag = it == controlTags.end () ? -1 : it->second;
	return controller ? controller->getTagForName (name, tag) : tag;
}

IControlListener* UIDescription::getControlListener (UTF8StringPtr name) const
{
	return controller ? controller->getControlListener (name) : nullptr;
}

} // namespace VSTGUI
