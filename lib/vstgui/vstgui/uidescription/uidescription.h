#pragma once

#include "../lib/cfont.h"
#include "../lib/cgradient.h"
#include "../lib/cview.h"
#include "iuidescription.h"
#include "xmlreader.h"

#include <map>
#include <memory>
#include <string>

namespace VSTGUI {

/** A UI description file ("vstgui-ui-description" XML): its bitmaps, fonts, colours,
    gradients, control tags and templates. The file name is taken inside the resource folder unless it is absolute;
    bitmap paths and the font files (.ttf, .otf) are taken from the file's own folder. */
class UIDescription : public IUIDescription
{
public:
	explicit UIDescription (UTF8StringPtr fileName);
	~UIDescription () noexcept override;

	/** Reads the file and every bitmap and font file it needs. False, with getError telling
	    why, when the file is missing or malformed or a bitmap cannot be read. */
	bool parse ();
	const std::string& getError () const { return error; }

	/** The size of a template; false when there is no template of that name. */
	bool getTemplateSize (UTF8StringPtr name, CPoint& size) const;
	/** Builds the views of a template. `controller` is the controller of the outer scope: it
	    creates sub-controllers, names control listeners and verifies the views of its scope;
	    a view with a "sub-controller" attribute starts a scope whose controller is the one its
	    outer controller creates, and carries (owns) that controller. Null, with getError telling
	    why, when the template is missing or a view cannot be built. */
	ViewPtr<> createView (UTF8StringPtr templateName, IController* controller);

	std::shared_ptr<CBitmap> getBitmap (UTF8StringPtr name) const override;
	bool getFont (UTF8StringPtr name, CFontDesc& font) const override;
	bool getColor (UTF8StringPtr name, CColor& color) const override;
	bool getGradient (UTF8StringPtr name, CGradient& gradient) const override;
	int32_t getTagForName (UTF8StringPtr name) const override;
	IControlListener* getControlListener (UTF8StringPtr name) const override;
	IController* getController () const override { return controller; }

private:
	bool fail (std::string message);
	bool readBitmaps (const XmlElement* section, const std::filesystem::path& folder);
	/** Adds the variants of the bitmap read from `path` that lie beside it; false when one is
	    there but cannot be used. */
	bool readBitmapVariants (CBitmap& bitmap, const std::filesystem::path& path);
	bool readFonts (const XmlElement* section);
	bool readColors (const XmlElement* section);
	bool readGradients (const XmlElement* section);
	bool readControlTags (const XmlElement* section);
	const XmlElement* findTemplate (UTF8StringPtr name) const;
	/** Builds the view of `node` into `view`; a view its controller rejects leaves `view` null.
	    False when the node cannot be built. */
	bool createViewFromNode (const XmlElement& node, ViewPtr<>& view);

	std::string fileName;
	std::string error;
	XmlElement document;
	std::unique_ptr<FontFileCollection> fontFiles;
	std::map<std::string, std::shared_ptr<CBitmap>> bitmaps;
	std::map<std::string, CFontDesc> fonts;
	std::map<std::string, CColor> colors;
	std::map<std::string, CGradient> gradients;
	std::map<std::string, int32_t> controlTags;
	IController* controller {nullptr};
};

} // namespace VSTGUI
