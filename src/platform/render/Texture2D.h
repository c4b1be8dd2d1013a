#pragma once

#include "platform/math/Color.h"
#include "platform/math/Color32.h"
#include "platform/render/PixelBuffer.h"
#include "platform/render/ResourceVersion.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct PngImage;

// Every format keeps its pixels as Color32 (r, g, b, a in memory); the format decides what
// the GPU copy and a PNG hold, and RGB24 keeps alpha at 255.
enum class TextureFormat { RGBA32, ARGB32, RGB24 };
enum class TextureWrapMode { Repeat, Clamp, Mirror };
enum class FilterMode { Point, Bilinear, Trilinear };

// A pixel region of a texture; empty when its width or height is 0.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    // The smallest region holding both.
    PixelRect Union(const PixelRect& o) const;
    bool operator==(const PixelRect&) const = default;
};

// A CPU-side picture with the bookkeeping a GPU upload needs. Not a scene object: owners hold
// it by value or std::shared_ptr. Pixel (x, y) is at index x + y * width, row 0 at the bottom.
//
// Writes change the pixels at once; Apply() marks them for the GPU copy. A renderer keeps the
// version() it uploaded: a new texture, or one whose size changed, is uploaded whole; otherwise a
// changed version() means only dirtyRect() needs sending, after which it calls MarkUploaded().
class Texture2D {
public:
    static constexpr int kMaxSize = 16384;

    // Throws std::invalid_argument for a side below 1 or above kMaxSize. The pixels start
    // transparent black (opaque black for RGB24).
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32,
              bool mipChain = false);
    Texture2D(Texture2D&& other) noexcept;
    Texture2D& operator=(Texture2D&& other) noexcept;
    // Copies are explicit (Duplicate): a texture is large and a copy is a new GPU resource.
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;
    ~Texture2D() = default;

    // A new texture with the same pixels, format, name and sampling settings.
    Texture2D Duplicate() const;

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    bool mipChain() const { return mipChain_; }
    int mipmapCount() const;
    // False after Apply(..., true): pixel reads and writes are then refused with an error.
    bool isReadable() const { return readable_; }

    std::string name;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    FilterMode filterMode = FilterMode::Bilinear;

    // A new buffer holding a copy of the pixels, for the caller to paint into.
    PixelBuffer GetPixels32() const;
    // Copies width * height pixels in; another count logs an error and changes nothing.
    void SetPixels32(std::span<const Color32> pixels);
    // Coordinates outside the texture read the nearest edge pixel.
    Color GetPixel(int x, int y) const;
    // Writes outside the texture are ignored.
    void SetPixel(int x, int y, Color color);
    std::vector<Color> GetPixels() const;
    void SetPixels(std::span<const Color> pixels);

    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    // A fresh process-wide number after every Apply (and image load) and after a move into
    // this texture, which also marks the whole texture as applied.
    std::uint64_t version() const { return version_.value(); }
    // The region applied since the last MarkUploaded().
    PixelRect dirtyRect() const { return applied_; }
    // True when an applied change asked for the mipmaps to be rebuilt.
    bool mipmapsStale() const { return mipmapsStale_; }
    void MarkUploaded();

    // PNG bytes, upright; RGB24 textures are written without alpha.
    // compressionLevel: zlib's 0 ... 9, or -1 for its default.
    std::vector<std::uint8_t> EncodeToPNG(int compressionLevel = -1) const;
    // Takes the image's size and pixels and applies them. Corrupt data logs an error, returns
    // false and leaves the texture as it was. The format stays (RGB24 drops the alpha).
    bool LoadImage(std::span<const std::uint8_t> png);
    // Reallocates to the new size; the pixels start over as after construction. An invalid size
    // logs an error and returns false.
    bool Resize(int width, int height);
    // A new texture sampled bilinearly with pixel centres aligned. threads 0 picks a count from
    // the machine; the result is bit-identical for every thread count. Throws
    // std::invalid_argument for an invalid size, like the constructor.
    Texture2D ResizeBilinear(int newWidth, int newHeight, int threads = 0) const;

    // Raw pixels for the renderer. The writable form counts as a change of the whole texture.
    const Color32* data() const { return pixels_->data(); }
    Color32* data();

    // The texture's own pixel store, shared with a painter that writes into it in place instead
    // of keeping a copy; it reports what it wrote with MarkRegionChanged, then calls Apply. The
    // store stays this texture's through Resize and LoadImage (refilled, not replaced); a move
    // takes it along to the texture moved into.
    const PixelBuffer& SharedPixels() { return pixels_; }
    // Marks rect (clipped to the texture) as written, for the next Apply; an upload then sends
    // the union of such regions only.
    void MarkRegionChanged(const PixelRect& rect);

private:
    void MoveFrom(Texture2D& other) noexcept;
    bool Adopt(PngImage&& image);
    PixelRect FullRect() const { return {0, 0, width_, height_}; }
    bool CheckReadable(const char* operation) const;
    bool CheckCount(const char* operation, std::size_t count) const;
    void Reallocate(int width, int height);
    void Touch(const PixelRect& rect) { pending_ = pending_.Union(rect); }

    int width_ = 0;
    int height_ = 0;
    TextureFormat format_ = TextureFormat::RGBA32;
    bool mipChain_ = false;
    bool readable_ = true;
    // Never null.
    PixelBuffer pixels_ = std::make_shared<std::vector<Color32>>();

    ResourceVersion version_;
    PixelRect pending_;
    PixelRect applied_;
    bool mipmapsStale_ = false;
};
