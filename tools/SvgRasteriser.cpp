/*
 * Parses SVG text with librsvg, draws it with cairo into an image in memory and saves that as a
 * PNG. rasteriseSvg() goes from parsing through the viewBox and its proportions to drawing, and
 * returns at the first step that fails, so a refused drawing writes no PNG. The deleters let smart
 * pointers release the GLib and cairo objects on each of those exits.
 */
#include "SvgRasteriser.h"

#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <librsvg/rsvg.h>
#include <memory>
#include <regex>

namespace velmora::tools {

namespace {

template <typename T> struct GObjectDeleter {
    void operator()(T* object) const { g_object_unref(object); }
};
template <typename T> using GObjectPtr = std::unique_ptr<T, GObjectDeleter<T>>;

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

// Takes over the error and frees it once the message is copied, so the caller must not use the
// pointer again. Null is accepted.
std::string takeMessage(GError* error) {
    std::string message = error ? error->message : "unknown error";
    if (error) {
        g_error_free(error);
    }
    return message;
}

// A drawing whose root element asks to be stretched may have any proportions.
bool stretchesFreely(const std::string& svgText) {
    // [^>] also matches line breaks, so the tag may spread over several lines. Only the first svg
    // tag is examined; the attribute on an inner element does not count.
    static const std::regex rootTag(R"(<svg\b[^>]*>)");
    std::smatch tag;
    if (!std::regex_search(svgText, tag, rootTag)) {
        return false;
    }
    static const std::regex none(R"re(preserveAspectRatio\s*=\s*["']\s*none\s*["'])re");
    return std::regex_search(tag.str(), none);
}

std::string number(double value) {
    char text[32];
    // %g drops trailing zeros, so 64 reads "64" in a message where std::to_string() would give
    // "64.000000".
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

bool everyPixelTransparent(cairo_surface_t* surface) {
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    int width = cairo_image_surface_get_width(surface);
    int height = cairo_image_surface_get_height(surface);
    for (int y = 0; y < height; ++y) {
        // The stride is in bytes and may be larger than four times the width, so the row's start
        // is found in bytes before the cast.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            // An ARGB32 pixel is a 32-bit value in the machine's own byte order with alpha in the
            // top eight bits, so the shift finds it on either byte order.
            if ((row[x] >> 24) != 0) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

RasterResult rasteriseSvg(const std::string& svgText, const std::filesystem::path& baseFile, int width,
                          int height, const std::filesystem::path& pngOut) {
    RasterResult result;
    // The stream reads svgText in place without copying it; the null says there is nothing to
    // free. The text has to outlive the stream, as the caller's reference does here.
    GObjectPtr<GInputStream> stream(
        g_memory_input_stream_new_from_data(svgText.data(), static_cast<gssize>(svgText.size()), nullptr));
    GObjectPtr<GFile> base(g_file_new_for_path(baseFile.c_str()));
    GError* error = nullptr;
    GObjectPtr<RsvgHandle> handle(
        rsvg_handle_new_from_stream_sync(stream.get(), base.get(), RSVG_HANDLE_FLAGS_NONE, nullptr, &error));
    if (!handle) {
        result.error = "not a readable SVG: " + takeMessage(error);
        return result;
    }

    gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
    RsvgLength intrinsicWidth, intrinsicHeight;
    RsvgRectangle viewBox;
    rsvg_handle_get_intrinsic_dimensions(handle.get(), &hasWidth, &intrinsicWidth, &hasHeight,
                                         &intrinsicHeight, &hasViewBox, &viewBox);
    // hasViewBox is tested first because viewBox holds no meaningful values without it.
    if (!hasViewBox || viewBox.width <= 0 || viewBox.height <= 0) {
        result.error = "the SVG has no usable viewBox (it decides how the drawing fills the picture)";
        return result;
    }
    // A mismatch would letterbox the drawing and shift every position measured inside the picture.
    double drawn = viewBox.width / viewBox.height;
    double wanted = static_cast<double>(width) / height;
    // Allows half a percent for rounding to whole pixels. A 100 x 50 viewBox fits 201 x 100 (2.0 /
    // 2.01 is 0.4975 percent off) but not 200 x 101 (1 percent off).
    if (std::abs(drawn / wanted - 1.0) > 0.005 && !stretchesFreely(svgText)) {
        result.error = "viewBox " + number(viewBox.width) + " x " + number(viewBox.height) +
                       " does not have the proportions of " + std::to_string(width) + " x " +
                       std::to_string(height) + " (add preserveAspectRatio=\"none\" to stretch it)";
        return result;
    }

    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    // On failure cairo returns a surface carrying an error status, not null, so the status is what
    // to test.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        result.error = std::string("cannot make the picture: ") +
                       cairo_status_to_string(cairo_surface_status(surface.get()));
        return result;
    }
    {
        // The inner block ends the context before the surface's pixels are read and saved.
        std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
        RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
        // GLib expects error to be null on entry; it still is, since a parse failure has already
        // returned.
        if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &error)) {
            result.error = "cannot draw the SVG: " + takeMessage(error);
            return result;
        }
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
            result.error = std::string("drawing failed: ") + cairo_status_to_string(cairo_status(cr.get()));
            return result;
        }
    }
    // Cairo requires a flush before the pixel memory is read directly, as everyPixelTransparent()
    // does.
    cairo_surface_flush(surface.get());
    // Being blank is reported beside the result and is no error: the PNG is still written.
    result.blank = everyPixelTransparent(surface.get());
    cairo_status_t written = cairo_surface_write_to_png(surface.get(), pngOut.c_str());
    if (written != CAIRO_STATUS_SUCCESS) {
        result.error = std::string("cannot write the PNG: ") + cairo_status_to_string(written);
    }
    return result;
}

} // namespace velmora::tools
