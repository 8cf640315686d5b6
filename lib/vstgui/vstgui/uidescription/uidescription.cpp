#include "uidescription.h"

#include "../lib/cbitmap.h"
#include "../lib/cviewcontainer.h"
#include "../lib/platform/iplatformgraphics.h"
#include "../lib/vstguiinit.h"
#include "icontroller.h"
#include "uiviewfactory.h"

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

UIAttributes attributesOf (const XmlElement& node)
{
	UIAttributes attributes;
	for (const auto& [name, value] : node.attributes)
		attributes.setAttribute (name, value);
	return attributes;
}

/** The children of that name of a section that may be missing. */
std::vector<const XmlElement*> entriesOf (const XmlElement* section, const char* name)
{
	return section ? section->childrenNamed (name) : std::vector<const XmlElement*> ();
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
	const std::filesystem::path path = getResourcePath (fileName);
	std::string xmlError;
	if (!readXmlFile (path, document, xmlError))
		return fail (xmlError);
	if (document.name != "vstgui-ui-description")
		return fail ("the root element is not vstgui-ui-description");

	const std::filesystem::path folder = path.parent_path ();
	fontFiles = std::make_unique<FontFileCollection> (folder);
	return readBitmaps (document.child ("bitmaps"), folder) && readFonts (document.child ("fonts")) &&
	       readColors (document.child ("colors")) && readGradients (document.child ("gradients")) &&
	       readControlTags (document.child ("control-tags"));
}

bool UIDescription::readBitmaps (const XmlElement* section, const std::filesystem::path& folder)
{
	for (const XmlElement* node : entriesOf (section, "bitmap"))
	{
		std::string name = node->attributeOr ("name");
		std::string file = node->attributeOr ("path");
		if (name.empty () || file.empty ())
			return fail ("a bitmap needs a name and a path");
		const std::filesystem::path path = folder / std::filesystem::u8path (file);
		auto bitmap = CBitmap::loadPNG (path);
		if (!bitmap)
			return fail ("bitmap '" + name + "' (" + file + ") cannot be read as PNG");
		if (!readBitmapVariants (*bitmap, path))
			return fail ("bitmap '" + name + "' has a variant of the wrong size or no PNG");
		bitmaps[name] = std::move (bitmap);
	}
	return true;
}

bool UIDescription::readBitmapVariants (CBitmap& bitmap, const std::filesystem::path& path)
{
	// "knob.png" has its sharper variants in "knob#2x.png" and "knob#3x.png" beside it
	for (int factor : {2, 3})
	{
		const std::filesystem::path variantPath =
		    path.parent_path () / std::filesystem::u8path (path.stem ().u8string () + "#" +
		                                                   std::to_string (factor) + "x" +
		                                                   path.extension ().u8string ());
		std::error_code error;
		if (!std::filesystem::exists (variantPath, error))
			continue;
		auto variant = Platform::loadPNG (variantPath);
		if (!variant || !bitmap.addBitmap (std::move (variant), factor))
			return false;
	}
	return true;
}

bool UIDescription::readFonts (const XmlElement* section)
{
	for (const XmlElement* node : entriesOf (section, "font"))
	{
		std::string name = node->attributeOr ("name");
		std::string family = node->attributeOr ("font-name");
		UIAttributes attributes = attributesOf (*node);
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

bool UIDescription::readColors (const XmlElement* section)
{
	for (const XmlElement* node : entriesOf (section, "color"))
	{
		std::string name = node->attributeOr ("name");
		auto value = node->attribute ("rgba") ? node->attribute ("rgba") : node->attribute ("rgb");
		CColor color;
		if (name.empty () || !parseColorLiteral (value ? *value : std::string (), color))
			return fail ("color '" + name + "' is incomplete or malformed");
		colors[name] = color;
	}
	return true;
}

bool UIDescription::readGradients (const XmlElement* section)
{
	for (const XmlElement* node : entriesOf (section, "gradient"))
	{
		std::string name = node->attributeOr ("name");
		std::vector<CGradient::ColorStop> stops;
		for (const XmlElement* stopNode : node->childrenNamed ("color-stop"))
		{
			CGradient::ColorStop stop {0., {}};
			if (!parseNumber (stopNode->attributeOr ("start"), stop.start) ||
			    !getColor (stopNode->attributeOr ("rgba").c_str (), stop.color))
				return fail ("gradient '" + name + "' has a malformed color stop");
			stops.push_back (stop);
		}
		if (name.empty () || stops.empty ())
			return fail ("gradient '" + name + "' needs a name and color stops");
		gradients[name] = CGradient (std::move (stops));
	}
	return true;
}

bool UIDescription::readControlTags (const XmlElement* section)
{
	for (const XmlElement* node : entriesOf (section, "control-tag"))
	{
		std::string name = node->attributeOr ("name");
		double tag = -1.;
		if (name.empty () || !parseNumber (node->attributeOr ("tag"), tag) || tag < 0. ||
		    tag != static_cast<int32_t> (tag))
			return fail ("control tag '" + name + "' is incomplete or malformed");
		controlTags[name] = static_cast<int32_t> (tag);
	}
	return true;
}

const XmlElement* UIDescription::findTemplate (UTF8StringPtr name) const
{
	if (!name)
		return nullptr;
	for (const XmlElement* node : document.childrenNamed ("template"))
		if (auto templateName = node->attribute ("name"); templateName && *templateName == name)
			return node;
	return nullptr;
}

bool UIDescription::getTemplateSize (UTF8StringPtr name, CPoint& size) const
{
	auto node = findTemplate (name);
	return node && attributesOf (*node).getPointAttribute ("size", size);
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
	if (!createViewFromNode (*node, view))
		return nullptr;
	if (!view)
		fail (std::string ("the controller rejected the view of template '") + templateName + "'");
	return view;
}

bool UIDescription::createViewFromNode (const XmlElement& node, ViewPtr<>& view)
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
		for (const XmlElement* childNode : node.childrenNamed ("view"))
		{
			ViewPtr<> child;
			if (!createViewFromNode (*childNode, child))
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

bool UIDescription::getGradient (UTF8StringPtr name, CGradient& gradient) const
{
	return lookup (gradients, name, gradient);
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
