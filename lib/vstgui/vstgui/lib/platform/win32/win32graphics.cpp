#include "win32graphics.h"

#include "d2ddrawcontext.h"

#include <cmath>

namespace VSTGUI {

namespace {

/** COM for this thread if the host (or program) has not set it up: WIC needs it. */
template <typename Create>
HRESULT withCom (Create&& create)
{
	HRESULT result = create ();
	if (result == CO_E_NOTINITIALIZED)
	{
		CoInitializeEx (nullptr, COINIT_APARTMENTTHREADED);
		result = create ();
	}
	return result;
}

ComPtr<IWICBitmapSource> decodePNG (const std::filesystem::path& file)
{
	IWICImagingFactory* factory = Win32Graphics::wicFactory ();
	ComPtr<IWICBitmapDecoder> decoder;
	ComPtr<IWICBitmapFrameDecode> frame;
	ComPtr<IWICFormatConverter> converter;
	if (!factory ||
	    FAILED (factory->CreateDecoderFromFilename (file.c_str (), nullptr, GENERIC_READ,
	                                                WICDecodeMetadataCacheOnDemand, &decoder)) ||
	    FAILED (decoder->GetFrame (0, &frame)) || FAILED (factory->CreateFormatConverter (&converter)) ||
	    FAILED (converter->Initialize (frame.Get (), GUID_WICPixelFormat32bppPBGRA,
	                                   WICBitmapDitherTypeNone, nullptr, 0.,
	                                   WICBitmapPaletteTypeCustom)))
		return nullptr;
	return converter;
}

std::unique_ptr<PixelImage> copyPixels (IWICBitmapSource* source)
{
	UINT width = 0, height = 0;
	if (FAILED (source->GetSize (&width, &height)))
		return nullptr;
	auto image = std::make_unique<PixelImage> (static_cast<int> (width), static_cast<int> (height));
	if (FAILED (source->CopyPixels (nullptr, width * 4, width * height * 4,
	                                reinterpret_cast<BYTE*> (image->data ()))))
		return nullptr;
	return image;
}

} // namespace

namespace Win32Graphics {

ID2D1Factory* d2dFactory ()
{
	static ID2D1Factory* factory = [] {
		ID2D1Factory* created = nullptr;
		D2D1CreateFactory (D2D1_FACTORY_TYPE_SINGLE_THREADED, &created);
		return created;
	}();
	return factory;
}

IDWriteFactory* dwriteFactory ()
{
	static IDWriteFactory* factory = [] {
		IUnknown* created = nullptr;
		DWriteCreateFactory (DWRITE_FACTORY_TYPE_ISOLATED, __uuidof (IDWriteFactory), &created);
		return static_cast<IDWriteFactory*> (created);
	}();
	return factory;
}

IWICImagingFactory* wicFactory ()
{
	static IWICImagingFactory* factory = [] {
		IWICImagingFactory* created = nullptr;
		withCom ([&] {
			return CoCreateInstance (CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
			                         IID_PPV_ARGS (&created));
		});
		return created;
	}();
	return factory;
}

std::wstring widen (const std::string& text)
{
	if (text.empty ())
		return {};
	const int length = MultiByteToWideChar (CP_UTF8, 0, text.data (), static_cast<int> (text.size ()), nullptr, 0);
	std::wstring wide (static_cast<size_t> (length), L'\0');
	MultiByteToWideChar (CP_UTF8, 0, text.data (), static_cast<int> (text.size ()), wide.data (), length);
	return wide;
}

std::string narrow (const std::wstring& text)
{
	if (text.empty ())
		return {};
	const int length = WideCharToMultiByte (CP_UTF8, 0, text.data (), static_cast<int> (text.size ()),
	                                        nullptr, 0, nullptr, nullptr);
	std::string result (static_cast<size_t> (length), '\0');
	WideCharToMultiByte (CP_UTF8, 0, text.data (), static_cast<int> (text.size ()), result.data (),
	                     length, nullptr, nullptr);
	return result;
}

} // namespace Win32Graphics

WICBitmapImage::WICBitmapImage (ComPtr<IWICBitmap> bitmap) : bitmap (std::move (bitmap)) {}

CPoint WICBitmapImage::getSize () const
{
	UINT width = 0, height = 0;
	bitmap->GetSize (&width, &height);
	return {static_cast<CCoord> (width), static_cast<CCoord> (height)};
}

std::shared_ptr<IPlatformBitmap> Platform::loadPNG (const std::filesystem::path& file)
{
	auto source = decodePNG (file);
	ComPtr<IWICBitmap> bitmap;
	if (!source || FAILED (Win32Graphics::wicFactory ()->CreateBitmapFromSource (
	                   source.Get (), WICBitmapCacheOnLoad, &bitmap)))
		return nullptr;
	return std::make_shared<WICBitmapImage> (std::move (bitmap));
}

std::unique_ptr<PixelImage> Platform::renderImage (const CPoint& size, double scale,
                                                   const std::function<void (CDrawContext&)>& draw)
{
	const UINT width = static_cast<UINT> (std::round (size.x * scale));
	const UINT height = static_cast<UINT> (std::round (size.y * scale));
	IWICImagingFactory* factory = Win32Graphics::wicFactory ();
	ComPtr<IWICBitmap> bitmap;
	ComPtr<ID2D1RenderTarget> target;
	const auto properties = D2D1::RenderTargetProperties (
	    D2D1_RENDER_TARGET_TYPE_DEFAULT,
	    D2D1::PixelFormat (DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED), 96.f, 96.f);
	if (!factory || width == 0 || height == 0 || !Win32Graphics::d2dFactory () ||
	    FAILED (factory->CreateBitmap (width, height, GUID_WICPixelFormat32bppPBGRA,
	                                   WICBitmapCacheOnLoad, &bitmap)) ||
	    FAILED (Win32Graphics::d2dFactory ()->CreateWicBitmapRenderTarget (bitmap.Get (), properties,
	                                                                       &target)))
		return nullptr;
	target->BeginDraw ();
	target->Clear (D2D1::ColorF (0.f, 0.f, 0.f, 0.f));
	{
		D2DDrawContext context (target.Get (), scale);
		draw (context);
	}
	if (FAILED (target->EndDraw ()))
		return nullptr;
	return copyPixels (bitmap.Get ());
}

std::unique_ptr<PixelImage> PixelImage::readPNG (const std::filesystem::path& file)
{
	auto source = decodePNG (file);
	return source ? copyPixels (source.Get ()) : nullptr;
}

bool PixelImage::encodePNG (std::string& bytes) const
{
	IWICImagingFactory* factory = Win32Graphics::wicFactory ();
	ComPtr<IWICBitmap> bitmap;
	ComPtr<IWICFormatConverter> straight;
	ComPtr<IStream> memory;
	ComPtr<IWICBitmapEncoder> encoder;
	ComPtr<IWICBitmapFrameEncode> frame;
	const UINT w = static_cast<UINT> (width), h = static_cast<UINT> (height);
	WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
	const bool encoded =
	    factory &&
	    SUCCEEDED (factory->CreateBitmapFromMemory (
	        w, h, GUID_WICPixelFormat32bppPBGRA, w * 4, w * h * 4,
	        reinterpret_cast<BYTE*> (const_cast<uint32_t*> (data ())), &bitmap)) &&
	    SUCCEEDED (factory->CreateFormatConverter (&straight)) &&
	    SUCCEEDED (straight->Initialize (bitmap.Get (), GUID_WICPixelFormat32bppBGRA,
	                                     WICBitmapDitherTypeNone, nullptr, 0., WICBitmapPaletteTypeCustom)) &&
	    SUCCEEDED (CreateStreamOnHGlobal (nullptr, TRUE, &memory)) &&
	    SUCCEEDED (factory->CreateEncoder (GUID_ContainerFormatPng, nullptr, &encoder)) &&
	    SUCCEEDED (encoder->Initialize (memory.Get (), WICBitmapEncoderNoCache)) &&
	    SUCCEEDED (encoder->CreateNewFrame (&frame, nullptr)) && SUCCEEDED (frame->Initialize (nullptr)) &&
	    SUCCEEDED (frame->SetSize (w, h)) && SUCCEEDED (frame->SetPixelFormat (&format)) &&
	    SUCCEEDED (frame->WriteSource (straight.Get (), nullptr)) && SUCCEEDED (frame->Commit ()) &&
	    SUCCEEDED (encoder->Commit ());
	if (!encoded)
		return false;
	// The encoder wrote from the stream's start; its position is the PNG's length.
	ULARGE_INTEGER length {};
	HGLOBAL global = nullptr;
	if (FAILED (memory->Seek ({}, STREAM_SEEK_CUR, &length)) || FAILED (GetHGlobalFromStream (memory.Get (), &global)))
		return false;
	const void* start = GlobalLock (global);
	if (!start)
		return false;
	bytes.assign (static_cast<const char*> (start), static_cast<size_t> (length.QuadPart));
	GlobalUnlock (global);
	return true;
}

} // namespace VSTGUI
