/*
 * Keeps a texture's pixels in main memory and tracks which part of them a GPU copy still lacks.
 * Edits report their rectangle through Touch; Apply moves the pending region into the applied one
 * and bumps the version, and MarkUploaded empties the applied region once it has been sent. Pixels
 * are stored as Color32 in either format, and the pixel setters and image loading force alpha to
 * 255 for RGB24. Accessors that need readable pixels log an error and return an empty or clear
 * result when the texture is not readable.
 */
#include "platform/render/Texture2D.h"

#include "platform/io/PngCodec.h"
#include "platform/log/Debug.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <utility>

namespace {

bool ValidSize(int width, int height) {
    return width >= 1 && height >= 1 && width <= Texture2D::kMaxSize &&
           height <= Texture2D::kMaxSize;
}

std::string SizeText(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

Color32 InitialPixel(TextureFormat format) {
    return format == TextureFormat::RGB24 ? Color32(0, 0, 0, 255) : Color32(0, 0, 0, 0);
}

void ForceOpaque(std::span<Color32> pixels) {
    for (auto& p : pixels) {
        p.a = 255;
    }
}

} // namespace

// The result is the bounding box, so it can cover pixels that neither rectangle holds: {0, 0, 2,
// 2} and {5, 5, 1, 1} give {0, 0, 6, 6}. Empty rectangles are sorted out first, because their
// position would otherwise stretch the box.
PixelRect PixelRect::Union(const PixelRect& o) const {
    if (o.empty()) {
        return *this;
    }
    if (empty()) {
        return o;
    }
    const int x0 = std::min(x, o.x);
    const int y0 = std::min(y, o.y);
    const int x1 = std::max(x + width, o.x + o.width);
    const int y1 = std::max(y + height, o.y + o.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// A bad size throws here, while Resize and LoadImage log it and return false.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : format_(format), mipChain_(mipChain) {
    if (!ValidSize(width, height)) {
        throw std::invalid_argument("Texture2D: invalid size " + SizeText(width, height));
    }
    Reallocate(width, height);
}

Texture2D::Texture2D(Texture2D&& other) noexcept {
    MoveFrom(other);
}

Texture2D& Texture2D::operator=(Texture2D&& other) noexcept {
    if (this != &other) {
        MoveFrom(other);
    }
    return *this;
}

// The moved-from texture is left 0 x 0 with no pixels, so no access can run past its storage.
void Texture2D::MoveFrom(Texture2D& other) noexcept {
    name = std::move(other.name);
    wrapMode = other.wrapMode;
    filterMode = other.filterMode;
    // The sizes must go to zero together with the clearing of other's store below, since pixel
    // indices are computed from them.
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    format_ = other.format_;
    mipChain_ = other.mipChain_;
    readable_ = other.readable_;
    // The stores trade places, so holders of other's store keep following its pixels here; this
    // texture's old store goes to other, emptied.
    pixels_.swap(other.pixels_);
    other.pixels_->clear();
    // A cache holding this texture's old contents must send all of the new ones.
    version_.Bump();
    other.version_.Bump();
    pending_ = std::exchange(other.pending_, {});
    other.applied_ = {};
    applied_ = FullRect();
    // The exchange stands on the left of || so that it runs in either case; on the right it would
    // be skipped for a texture with mipmaps, and other would keep its flag.
    mipmapsStale_ = std::exchange(other.mipmapsStale_, false) || mipChain_;
}

// The constructor already marks the whole area as applied, so the copied pixels need no Apply. It
// also refuses a size of 0 x 0, so duplicating a moved-from texture throws. The readable flag is
// not carried over.
Texture2D Texture2D::Duplicate() const {
    Texture2D copy(width_, height_, format_, mipChain_);
    copy.name = name;
    copy.wrapMode = wrapMode;
    copy.filterMode = filterMode;
    *copy.pixels_ = *pixels_;
    return copy;
}

int Texture2D::mipmapCount() const {
    if (!mipChain_) {
        return 1;
    }
    const auto largest = static_cast<unsigned>(std::max(width_, height_));
    // The bit width counts the halvings down to 1: a 300 x 200 texture has a largest side of 300,
    // which needs 9 bits, giving levels of 300, 150, 75, 37, 18, 9, 4, 2 and 1.
    return static_cast<int>(std::bit_width(largest));
}

// Expects a size that ValidSize has accepted. The old pixels are overwritten with the initial
// value, not scaled or cropped.
void Texture2D::Reallocate(int width, int height) {
    width_ = width;
    height_ = height;
    pixels_->assign(std::size_t(width) * std::size_t(height), InitialPixel(format_));
    // The GPU copy does not match a new allocation anywhere.
    pending_ = {};
    applied_ = FullRect();
}

bool Texture2D::CheckReadable(const char* operation) const {
    if (!readable_) {
        Debug::LogError(std::string("Texture2D.") + operation + ": texture '" + name +
                        "' is not readable");
    }
    return readable_;
}

bool Texture2D::CheckCount(const char* operation, std::size_t count) const {
    if (count != pixels_->size()) {
        Debug::LogError(std::string("Texture2D.") + operation + ": got " + std::to_string(count) +
                        " pixels for texture '" + name + "' of " + SizeText(width_, height_));
        return false;
    }
    return true;
}

// The caller gets its own copy, so editing it does not change the texture. The result is an empty
// buffer, not null, when the texture is not readable.
PixelBuffer Texture2D::GetPixels32() const {
    if (!CheckReadable("GetPixels32")) {
        return std::make_shared<std::vector<Color32>>();
    }
    return std::make_shared<std::vector<Color32>>(*pixels_);
}

void Texture2D::SetPixels32(std::span<const Color32> pixels) {
    // The count must be checked before the copy, which takes its length from the input and would
    // run past the store if given too many pixels.
    if (!CheckReadable("SetPixels32") || !CheckCount("SetPixels32", pixels.size())) {
        return;
    }
    std::copy(pixels.begin(), pixels.end(), pixels_->begin());
    if (format_ == TextureFormat::RGB24) {
        ForceOpaque(*pixels_);
    }
    Touch(FullRect());
}

Color Texture2D::GetPixel(int x, int y) const {
    if (!CheckReadable("GetPixel")) {
        return Color::clear();
    }
    // Coordinates outside are moved to the nearest edge, so x = -3 reads column 0. SetPixel
    // ignores such coordinates instead.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return Color((*pixels_)[std::size_t(x) + std::size_t(y) * std::size_t(width_)]);
}

void Texture2D::SetPixel(int x, int y, Color color) {
    if (!CheckReadable("SetPixel") || x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    Color32 c = color;
    if (format_ == TextureFormat::RGB24) {
        c.a = 255;
    }
    (*pixels_)[std::size_t(x) + std::size_t(y) * std::size_t(width_)] = c;
    Touch({x, y, 1, 1});
}

std::vector<Color> Texture2D::GetPixels() const {
    if (!CheckReadable("GetPixels")) {
        return {};
    }
    return std::vector<Color>(pixels_->begin(), pixels_->end());
}

void Texture2D::SetPixels(std::span<const Color> pixels) {
    if (!CheckReadable("SetPixels") || !CheckCount("SetPixels", pixels.size())) {
        return;
    }
    // Each Color is converted to Color32 as it is copied, so reading back gives the stored 8-bit
    // values.
    std::copy(pixels.begin(), pixels.end(), pixels_->begin());
    if (format_ == TextureFormat::RGB24) {
        ForceOpaque(*pixels_);
    }
    Touch(FullRect());
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
    // The union keeps regions from earlier calls that have not been uploaded yet. Likewise,
    // mipmaps already stale stay so when a later call passes updateMipmaps as false.
    applied_ = applied_.Union(pending_);
    pending_ = {};
    mipmapsStale_ = mipmapsStale_ || (updateMipmaps && mipChain_);
    // Readability can only be taken away here; loading an image gives it back.
    readable_ = readable_ && !makeNoLongerReadable;
    version_.Bump();
}

void Texture2D::MarkUploaded() {
    // pending_ is left alone, so edits made since the last Apply still wait for the next one.
    applied_ = {};
    mipmapsStale_ = false;
}

Color32* Texture2D::data() {
    // Writes through the pointer cannot be seen, so the whole texture is marked at the call.
    // Writes through a pointer kept past an Apply have to be reported with MarkRegionChanged.
    Touch(FullRect());
    return pixels_->data();
}

// Clips to the texture before marking: x = -2 with width 5 becomes x = 0 with width 3. A rectangle
// wholly outside marks nothing.
void Texture2D::MarkRegionChanged(const PixelRect& rect) {
    const int x0 = std::max(rect.x, 0);
    const int y0 = std::max(rect.y, 0);
    const int x1 = std::min(rect.x + rect.width, width_);
    const int y1 = std::min(rect.y + rect.height, height_);
    if (x1 > x0 && y1 > y0) {
        Touch({x0, y0, x1 - x0, y1 - y0});
    }
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG(int compressionLevel) const {
    if (!CheckReadable("EncodeToPNG")) {
        return {};
    }
    const auto channels = format_ == TextureFormat::RGB24 ? PngChannels::Rgb : PngChannels::Rgba;
    std::string error;
    auto png = EncodePng(width_, height_, pixels_->data(), channels, &error, compressionLevel);
    // An empty result is how the encoder's failure shows, and it is passed on to the caller after
    // logging.
    if (png.empty()) {
        Debug::LogError("Texture2D.EncodeToPNG: texture '" + name + "': " + error);
    }
    return png;
}

// Works on an unreadable texture too, as the old pixels are not needed. If decoding fails, the
// texture keeps its contents.
bool Texture2D::LoadImage(std::span<const std::uint8_t> png) {
    std::string error;
    std::optional<PngImage> image = DecodePng(png, &error);
    if (!image) {
        Debug::LogError("Texture2D.LoadImage: texture '" + name + "': " + error);
        return false;
    }
    return Adopt(std::move(*image));
}

bool Texture2D::Adopt(PngImage&& image) {
    // The size is checked before a member changes, so a refused image leaves the texture as it
    // was. An accepted one replaces size and pixels but not the format.
    if (!ValidSize(image.width, image.height)) {
        Debug::LogError("Texture2D.LoadImage: texture '" + name + "': image size " +
                        SizeText(image.width, image.height) + " is not allowed");
        return false;
    }
    width_ = image.width;
    height_ = image.height;
    *pixels_ = std::move(image.pixels);
    if (format_ == TextureFormat::RGB24) {
        ForceOpaque(*pixels_);
    }
    readable_ = true;
    pending_ = FullRect();
    // Applies at once, so the caller need not call Apply after loading.
    Apply(true, false);
    return true;
}

// A refused size changes nothing. An accepted one discards the pixels, even when it equals the
// current size.
bool Texture2D::Resize(int width, int height) {
    if (!ValidSize(width, height)) {
        Debug::LogError("Texture2D.Resize: texture '" + name + "': invalid size " +
                        SizeText(width, height));
        return false;
    }
    Reallocate(width, height);
    return true;
}
