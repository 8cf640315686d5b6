// The Windows graphics: Direct2D, DirectWrite and WIC behind the toolkit's platform
// interfaces (iplatformgraphics.h). The factories live as long as the process: objects made
// from them may be held by the system beyond any editor.
#pragma once

#include "../iplatformgraphics.h"

#include <d2d1.h>
#include <dwrite.h>
#include <vector>
#include <wincodec.h>
#include <wrl/client.h>

namespace VSTGUI {

template <typename T>
using ComPtr = Microsoft::WRL::ComPtr<T>;

namespace Win32Graphics {

ID2D1Factory* d2dFactory ();
/** An isolated DirectWrite factory: the bundle's fonts are registered with it alone. */
IDWriteFactory* dwriteFactory ();
IWICImagingFactory* wicFactory ();

} // namespace Win32Graphics

/** An image as a WIC bitmap in premultiplied 32-bit BGRA. */
class WICBitmapImage : public IPlatformBitmap
{
public:
	explicit WICBitmapImage (ComPtr<IWICBitmap> bitmap);

	CPoint getSize () const override;
	IWICBitmap* getBitmap () const { return bitmap.Get (); }

private:
	ComPtr<IWICBitmap> bitmap;
};

/** A font file's face for DirectWrite, with its metrics in design units. */
class DWriteFont : public IPlatformFont
{
public:
	explicit DWriteFont (ComPtr<IDWriteFontFace> face);

	IDWriteFontFace* getFace () const { return face.Get (); }
	const DWRITE_FONT_METRICS& getMetrics () const { return metrics; }

private:
	ComPtr<IDWriteFontFace> face;
	DWRITE_FONT_METRICS metrics {};
};

namespace Win32Graphics {

/** The face of the family and style from the fonts installed in the system, for text whose
    font came from no font file; null when there is none. */
std::shared_ptr<DWriteFont> systemFont (const std::string& family, int32_t style);

/** One line of text in a font: its glyphs at their unhinted advances, without kerning. */
struct GlyphLine
{
	std::shared_ptr<DWriteFont> fallback;  // the system's face when the font has none of its own
	const DWriteFont* face {nullptr};
	std::vector<UINT16> glyphs;
	std::vector<FLOAT> advances;
	double width {0.};
};
/** Lays out `text` (UTF-8) in `font`; false when no face or glyph can be had. */
bool layOutLine (const CFontDesc& font, const std::string& text, GlyphLine& line);

/** UTF-8 as UTF-16. */
std::wstring widen (const std::string& text);
/** UTF-16 as UTF-8. */
std::string narrow (const std::wstring& text);

} // namespace Win32Graphics
} // namespace VSTGUI
