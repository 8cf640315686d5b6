// The bundle's font files for DirectWrite, loaded privately: each file becomes a custom font
// collection of the toolkit's own isolated factory. Nothing is installed in the system.
#include "win32graphics.h"

#include "../../cfont.h"

#include <map>
#include <optional>
#include <vector>

namespace VSTGUI {

namespace {

/** Hands DirectWrite the one font file whose path is the collection key. */
class SingleFileEnumerator : public IDWriteFontFileEnumerator
{
public:
	SingleFileEnumerator (IDWriteFactory* factory, std::wstring path)
	: factory (factory), path (std::move (path))
	{
	}

	HRESULT STDMETHODCALLTYPE MoveNext (BOOL* hasCurrentFile) override
	{
		*hasCurrentFile = FALSE;
		if (done)
			return S_OK;
		done = true;
		const HRESULT result = factory->CreateFontFileReference (path.c_str (), nullptr, &current);
		*hasCurrentFile = SUCCEEDED (result);
		return result;
	}
	HRESULT STDMETHODCALLTYPE GetCurrentFontFile (IDWriteFontFile** fontFile) override
	{
		*fontFile = current.Get ();
		if (!current)
			return E_FAIL;
		current->AddRef ();
		return S_OK;
	}

	HRESULT STDMETHODCALLTYPE QueryInterface (REFIID iid, void** object) override
	{
		if (iid == __uuidof (IUnknown) || iid == __uuidof (IDWriteFontFileEnumerator))
		{
			*object = this;
			AddRef ();
			return S_OK;
		}
		*object = nullptr;
		return E_NOINTERFACE;
	}
	ULONG STDMETHODCALLTYPE AddRef () override { return ++references; }
	ULONG STDMETHODCALLTYPE Release () override
	{
		const ULONG left = --references;
		if (left == 0)
			delete this;
		return left;
	}

private:
	IDWriteFactory* factory;
	std::wstring path;
	ComPtr<IDWriteFontFile> current;
	bool done {false};
	ULONG references {1};
};

/** The collection loader: a key is the UTF-16 path of one font file. It lives as long as the
    factory it is registered with, the process. */
class FontFileCollectionLoader : public IDWriteFontCollectionLoader
{
public:
	HRESULT STDMETHODCALLTYPE CreateEnumeratorFromKey (IDWriteFactory* factory, const void* key,
	                                                   UINT32 keySize,
	                                                   IDWriteFontFileEnumerator** enumerator) override
	{
		*enumerator = new (std::nothrow) SingleFileEnumerator (
		    factory, std::wstring (static_cast<const wchar_t*> (key), keySize / sizeof (wchar_t)));
		return *enumerator ? S_OK : E_OUTOFMEMORY;
	}

	HRESULT STDMETHODCALLTYPE QueryInterface (REFIID iid, void** object) override
	{
		if (iid == __uuidof (IUnknown) || iid == __uuidof (IDWriteFontCollectionLoader))
		{
			*object = this;
			return S_OK;
		}
		*object = nullptr;
		return E_NOINTERFACE;
	}
	ULONG STDMETHODCALLTYPE AddRef () override { return 1; }
	ULONG STDMETHODCALLTYPE Release () override { return 1; }
};

IDWriteFontCollectionLoader* registeredLoader ()
{
	static IDWriteFontCollectionLoader* loader = [] () -> IDWriteFontCollectionLoader* {
		auto created = new FontFileCollectionLoader;
		if (!Win32Graphics::dwriteFactory () ||
		    FAILED (Win32Graphics::dwriteFactory ()->RegisterFontCollectionLoader (created)))
			return nullptr;
		return created;
	}();
	return loader;
}

std::string englishName (IDWriteLocalizedStrings* names)
{
	UINT32 index = 0;
	BOOL exists = FALSE;
	if (FAILED (names->FindLocaleName (L"en-us", &index, &exists)) || !exists)
		index = 0;
	UINT32 length = 0;
	if (names->GetCount () == 0 || FAILED (names->GetStringLength (index, &length)))
		return {};
	std::wstring name (length + 1, L'\0');
	if (FAILED (names->GetString (index, name.data (), length + 1)))
		return {};
	name.resize (length);
	return Win32Graphics::narrow (name);
}

int32_t styleOf (IDWriteFont* font)
{
	int32_t style = kNormalFace;
	if (font->GetWeight () >= DWRITE_FONT_WEIGHT_SEMI_BOLD)
		style |= kBoldFace;
	if (font->GetStyle () != DWRITE_FONT_STYLE_NORMAL)
		style |= kItalicFace;
	return style;
}

/** The text's code points, from UTF-8. */
std::vector<UINT32> codePoints (const std::string& text)
{
	const std::wstring wide = Win32Graphics::widen (text);
	std::vector<UINT32> points;
	for (size_t i = 0; i < wide.size (); ++i)
	{
		UINT32 c = wide[i];
		if (c >= 0xd800 && c < 0xdc00 && i + 1 < wide.size () && wide[i + 1] >= 0xdc00 && wide[i + 1] < 0xe000)
			c = 0x10000 + ((c - 0xd800) << 10) + (wide[++i] - 0xdc00);
		points.push_back (c);
	}
	return points;
}

/** The first font of the collection's first family, with its family name. */
std::optional<PlatformFontFile> firstFont (IDWriteFontCollection* collection)
{
	ComPtr<IDWriteFontFamily> family;
	ComPtr<IDWriteLocalizedStrings> names;
	ComPtr<IDWriteFont> font;
	ComPtr<IDWriteFontFace> face;
	if (collection->GetFontFamilyCount () == 0 || FAILED (collection->GetFontFamily (0, &family)) ||
	    FAILED (family->GetFamilyNames (&names)) || family->GetFontCount () == 0 ||
	    FAILED (family->GetFont (0, &font)) || FAILED (font->CreateFontFace (&face)))
		return std::nullopt;
	return PlatformFontFile {englishName (names.Get ()), styleOf (font.Get ()),
	                         std::make_shared<DWriteFont> (std::move (face))};
}

} // namespace

DWriteFont::DWriteFont (ComPtr<IDWriteFontFace> face) : face (std::move (face))
{
	this->face->GetMetrics (&metrics);
}

const PlatformFontFile* Platform::loadFontFile (const std::filesystem::path& file)
{
	// loaded once per module: the faces are released when the module is unloaded
	static std::map<std::filesystem::path, std::optional<PlatformFontFile>> fonts;
	if (auto it = fonts.find (file); it != fonts.end ())
		return it->second ? &*it->second : nullptr;
	auto& entry = fonts[file];
	IDWriteFontCollectionLoader* loader = registeredLoader ();
	if (!loader)
		return nullptr;
	const std::wstring key = std::filesystem::absolute (file).wstring ();
	ComPtr<IDWriteFontCollection> collection;
	if (FAILED (Win32Graphics::dwriteFactory ()->CreateCustomFontCollection (
	        loader, key.c_str (), static_cast<UINT32> (key.size () * sizeof (wchar_t)), &collection)))
		return nullptr;
	entry = firstFont (collection.Get ());
	return entry ? &*entry : nullptr;
}

bool Win32Graphics::layOutLine (const CFontDesc& font, const std::string& text, GlyphLine& line)
{
	line.face = static_cast<const DWriteFont*> (font.getPlatformFont ());
	if (!line.face)
	{
		line.fallback = systemFont (font.getName (), font.getStyle ());
		line.face = line.fallback.get ();
	}
	if (!line.face)
		return false;
	const std::vector<UINT32> points = codePoints (text);
	std::vector<DWRITE_GLYPH_METRICS> metrics (points.size ());
	line.glyphs.assign (points.size (), 0);
	line.advances.assign (points.size (), 0.f);
	IDWriteFontFace* fontFace = line.face->getFace ();
	if (FAILED (fontFace->GetGlyphIndices (points.data (), static_cast<UINT32> (points.size ()), line.glyphs.data ())) ||
	    FAILED (fontFace->GetDesignGlyphMetrics (line.glyphs.data (), static_cast<UINT32> (line.glyphs.size ()),
	                                             metrics.data (), FALSE)))
		return false;
	const double toPixels = font.getSize () / line.face->getMetrics ().designUnitsPerEm;
	line.width = 0.;
	for (size_t i = 0; i < line.glyphs.size (); ++i)
	{
		line.advances[i] = static_cast<FLOAT> (metrics[i].advanceWidth * toPixels);
		line.width += metrics[i].advanceWidth * toPixels;
	}
	return true;
}

CCoord Platform::getStringWidth (const CFontDesc& font, const UTF8String& text)
{
	Win32Graphics::GlyphLine line;
	return Win32Graphics::layOutLine (font, text.getString (), line) ? line.width : 0.;
}

std::shared_ptr<DWriteFont> Win32Graphics::systemFont (const std::string& family, int32_t style)
{
	ComPtr<IDWriteFontCollection> collection;
	ComPtr<IDWriteFontFamily> fontFamily;
	ComPtr<IDWriteFont> font;
	ComPtr<IDWriteFontFace> face;
	UINT32 index = 0;
	BOOL exists = FALSE;
	if (!dwriteFactory () || FAILED (dwriteFactory ()->GetSystemFontCollection (&collection)))
		return nullptr;
	if (FAILED (collection->FindFamilyName (widen (family).c_str (), &index, &exists)) || !exists)
		index = 0;
	if (collection->GetFontFamilyCount () == 0 ||
	    FAILED (collection->GetFontFamily (index, &fontFamily)) ||
	    FAILED (fontFamily->GetFirstMatchingFont (
	        style & kBoldFace ? DWRITE_FONT_WEIGHT_BOLD : DWRITE_FONT_WEIGHT_NORMAL,
	        DWRITE_FONT_STRETCH_NORMAL,
	        style & kItalicFace ? DWRITE_FONT_STYLE_ITALIC : DWRITE_FONT_STYLE_NORMAL, &font)) ||
	    FAILED (font->CreateFontFace (&face)))
		return nullptr;
	return std::make_shared<DWriteFont> (std::move (face));
}

} // namespace VSTGUI
