#include "parametermenu.h"

#include "base/source/fobject.h"
#include "pluginterfaces/base/ustring.h"
#include "pluginterfaces/vst/ivstcontextmenu.h"
#include "vst3editor.h"

#include <cmath>

namespace VSTGUI {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

/** What picking one of the editor's items in the host's menu does. The host may run it after
    the editor closed: the item keeps the editor alive until the host lets go of its menu. */
class MenuItemTarget : public FObject, public IContextMenuTarget
{
public:
	MenuItemTarget (VST3Editor& editor, std::function<void ()> action)
	: editor (&editor), action (std::move (action))
	{
	}

	tresult PLUGIN_API executeMenuItem (int32 /*tag*/) override
	{
		if (action)
			action ();
		return kResultOk;
	}

	OBJ_METHODS (MenuItemTarget, FObject)
	DEFINE_INTERFACES
		DEF_INTERFACE (IContextMenuTarget)
	END_DEFINE_INTERFACES (FObject)
	REFCOUNT_METHODS (FObject)

private:
	IPtr<VST3Editor> editor;
	std::function<void ()> action;
};

/** The host's menu for `tag` with `items` added, or null when the host has none. */
IPtr<IContextMenu> hostMenu (VST3Editor& editor, ParamID tag,
                             const std::vector<ParameterMenuItem>& items)
{
	FUnknownPtr<IComponentHandler3> handler (editor.getController ()->getComponentHandler ());
	if (!handler)
		return nullptr;
	IPtr<IContextMenu> menu = owned (handler->createContextMenu (&editor, &tag));
	if (!menu)
		return nullptr;
	IContextMenuItem separator {};
	separator.flags = IContextMenuItem::kIsSeparator;
	menu->addItem (separator, nullptr);
	int32 itemTag = 0;
	for (const auto& item : items)
	{
		IContextMenuItem entry {};
		UString (entry.name, str16BufferSize (String128)).fromAscii (item.title.c_str ());
		entry.tag = itemTag++;
		auto target = owned (new MenuItemTarget (editor, item.action));
		menu->addItem (entry, target);
	}
	return menu;
}

} // namespace

void popupParameterMenu (VST3Editor& editor, ParamID tag, const CPoint& where,
                         const CButtonState& buttons, std::vector<ParameterMenuItem> items)
{
	if (auto menu = hostMenu (editor, tag, items))
	{
		// the host places its menu in the view's pixels
		const double zoom = editor.getDisplayZoom ();
		menu->popup (static_cast<UCoord> (std::lround (where.x * zoom)),
		             static_cast<UCoord> (std::lround (where.y * zoom)));
		return;
	}
	COptionMenu menu;
	for (auto& item : items)
		menu.addEntry (item.title, CMenuItem::kNoFlags, std::move (item.action));
	menu.popup (*editor.getFrame (), where, editor.getMenuTheme (), buttons);
}

} // namespace VSTGUI
