/*
 * Turns JSON descriptions into PNG pictures with cairo, skipping those whose inputs have not
 * changed. A description is parsed and checked into a Composite, a key is made from its text and
 * its pictures' stamps, and when that key differs from the stored one the layers are painted into
 * a temporary file that is then moved into place. The helpers return an empty string for success
 * or a phrase that completes the failure message, and one bad description does not stop the rest.
 * The pictures and their stamps come from the asset build, so that has to run first.
 */
#include "CompositePicture.h"

#include "AtomicOutput.h"
#include "Digest.h"

#include <algorithm>
#include <cairo.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

namespace velmora::tools {

namespace {

using nlohmann::json;

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
struct ContextDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

// The defaults are what an omitted optional field means. The rect numbers count only when hasRect
// is set; otherwise the whole picture is drawn.
struct Layer {
    std::string picture;
    double centreX = 0, centreY = 0;
    double scaleX = 1, scaleY = 1;
    bool hasRect = false;
    double rect[4] = {0, 0, 0, 0};
    double opacity = 1;
};

struct Composite {
    std::string out;
    int width = 0, height = 0;
    std::vector<Layer> layers;
};

// Accepts an array of exactly count numbers; the caller provides room for that many. On failure
// the leading elements may already have been stored, so callers must give up on the value.
bool numbers(const json& value, size_t count, double* into) {
    if (!value.is_array() || value.size() != count) {
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        if (!value[i].is_number()) {
            return false;
        }
        into[i] = value[i].get<double>();
    }
    return true;
}

std::string readLayer(const json& object, Layer& layer) {
    if (!object.is_object()) {
        return "is not an object";
    }
    static const std::set<std::string> known = {"picture", "center", "scale", "rect", "opacity"};
    // Unknown keys are refused so that a misspelt optional field is reported and does not quietly
    // fall back to its default.
    for (const auto& [key, value] : object.items()) {
        if (!known.contains(key)) {
            return "has an unknown field \"" + key + "\"";
        }
    }
    // Presence is tested before each lookup because operator[] on a const json object must not be
    // given a missing key.
    if (!object.contains("picture") || !object["picture"].is_string()) {
        return "needs \"picture\", a path in the asset folder";
    }
    layer.picture = object["picture"].get<std::string>();
    double centre[2];
    if (!object.contains("center") || !numbers(object["center"], 2, centre)) {
        return "needs \"center\": [x, y]";
    }
    layer.centreX = centre[0];
    layer.centreY = centre[1];
    if (object.contains("scale")) {
        const json& scale = object["scale"];
        double pair[2];
        if (scale.is_number()) {
            layer.scaleX = layer.scaleY = scale.get<double>();
        } else if (numbers(scale, 2, pair)) {
            layer.scaleX = pair[0];
            layer.scaleY = pair[1];
        } else {
            return "has a \"scale\" that is neither a number nor [sx, sy]";
        }
    }
    if (object.contains("rect")) {
        // The array check comes first, so the size is compared only after all four numbers have
        // been read.
        if (!numbers(object["rect"], 4, layer.rect) || layer.rect[2] <= 0 || layer.rect[3] <= 0) {
            return "has a \"rect\" that is not [x, y, width, height] with a positive size";
        }
        layer.hasRect = true;
    }
    if (object.contains("opacity")) {
        if (!object["opacity"].is_number()) {
            return "has an \"opacity\" that is not a number";
        }
        layer.opacity = std::clamp(object["opacity"].get<double>(), 0.0, 1.0);
    }
    return "";
}

std::string readComposite(const std::string& text, Composite& composite) {
    // With exceptions turned off, malformed text yields a discarded value, which the next check
    // catches.
    json object = json::parse(text, nullptr, false);
    if (object.is_discarded() || !object.is_object()) {
        return "is not a JSON object";
    }
    if (!object.contains("out") || !object["out"].is_string()) {
        return "needs \"out\", a file name";
    }
    composite.out = object["out"].get<std::string>();
    // The name is appended to the contact folder: refusing slashes keeps the file directly inside
    // it, and refusing a leading dot rules out hidden files and a bare ".png".
    if (composite.out.find('/') != std::string::npos || !composite.out.ends_with(".png") ||
        composite.out.starts_with(".")) {
        return "\"out\" must be a plain file name ending in .png";
    }
    double size[2];
    if (!object.contains("size") || !numbers(object["size"], 2, size) || size[0] < 1 || size[1] < 1 ||
        size[0] > 8192 || size[1] > 8192) {
        return "needs \"size\": [width, height] between 1 and 8192";
    }
    // Fractions are cut off, so 640.5 becomes 640. The range check above guarantees that both
    // results are at least 1.
    composite.width = static_cast<int>(size[0]);
    composite.height = static_cast<int>(size[1]);
    if (!object.contains("layers") || !object["layers"].is_array() || object["layers"].empty()) {
        return "needs \"layers\", a non-empty array";
    }
    for (size_t i = 0; i < object["layers"].size(); ++i) {
        Layer layer;
        if (auto error = readLayer(object["layers"][i], layer); !error.empty()) {
            // Layers are counted from 1 in messages, as in "layer 2 needs "center": [x, y]". The
            // first bad layer ends the reading.
            return "layer " + std::to_string(i + 1) + " " + error;
        }
        composite.layers.push_back(layer);
    }
    return "";
}

std::string drawComposite(const Composite& composite, const ContactFolders& folders,
                          const std::filesystem::path& target) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, composite.width, composite.height));
    std::unique_ptr<cairo_t, ContextDeleter> context(cairo_create(surface.get()));
    cairo_t* cr = context.get();
    paintCheckerboard(cr, 0, 0, composite.width, composite.height);
    for (const Layer& layer : composite.layers) {
        Surface picture(cairo_image_surface_create_from_png((folders.assets / layer.picture).c_str()));
        // Cairo reports a missing or damaged file through the status of the surface it returns,
        // not through a null pointer.
        if (cairo_surface_status(picture.get()) != CAIRO_STATUS_SUCCESS) {
            return "cannot load " + layer.picture;
        }
        const double pictureHeight = cairo_image_surface_get_height(picture.get());
        double x = 0, y = 0;
        double width = cairo_image_surface_get_width(picture.get());
        double height = pictureHeight;
        if (layer.hasRect) {
            x = layer.rect[0];
            width = layer.rect[2];
            height = layer.rect[3];
            // For a picture 100 high, the rect [10, 20, 30, 40] starts 100 - 20 - 40 = 40 rows
            // below the top.
            y = pictureHeight - layer.rect[1] - height; // from its lower left to cairo's top left
        }
        cairo_save(cr);
        // Moving to the centre before scaling makes the layer grow around its centre, and a
        // negative scale mirror it there. The height is flipped as well: in a composite 960 high,
        // a centre of [320, 390] lands at y = 570 from the top.
        cairo_translate(cr, layer.centreX, composite.height - layer.centreY);
        cairo_scale(cr, layer.scaleX, layer.scaleY);
        // The clip hides the parts of the picture outside the rect, which the paint below would
        // otherwise show too.
        cairo_rectangle(cr, -width / 2, -height / 2, width, height);
        cairo_clip(cr);
        // Shifts the picture so that the rect's top left corner meets the clip's. With x = 10 and
        // width = 30 the picture starts at -25, which puts its column 10 at -15, the clip's left
        // edge.
        cairo_set_source_surface(cr, picture.get(), -x - width / 2, -y - height / 2);
        cairo_paint_with_alpha(cr, layer.opacity);
        // Drops this layer's transform and clip, which would otherwise add up with the next
        // layer's.
        cairo_restore(cr);
    }
    cairo_surface_flush(surface.get());
    cairo_status_t status = cairo_surface_write_to_png(surface.get(), target.c_str());
    return status == CAIRO_STATUS_SUCCESS ? ""
                                          : std::string("cannot write: ") + cairo_status_to_string(status);
}

} // namespace

ContactReport writeComposites(const std::filesystem::path& descriptionFolder,
                              const std::map<std::string, std::string>& pictureStamps,
                              const ContactFolders& folders, const std::string& toolDigest,
                              const std::set<std::string>& reservedNames) {
    ContactReport report;
    std::error_code error;
    // A project without the folder simply has no composites, so the empty report is not a failure.
    if (!std::filesystem::is_directory(descriptionFolder, error)) {
        return report;
    }
    std::vector<std::filesystem::path> descriptions;
    for (const auto& file : std::filesystem::directory_iterator(descriptionFolder, error)) {
        if (file.path().extension() == ".json") {
            descriptions.push_back(file.path());
        }
    }
    // Directory order is unspecified. Sorting keeps messages in a steady order and decides which
    // of two descriptions claiming the same output wins.
    std::sort(descriptions.begin(), descriptions.end());

    std::set<std::string> taken;
    for (const auto& description : descriptions) {
        const std::string name = description.filename().string();
        auto fail = [&](const std::string& why) {
            report.failures.push_back("composite " + name + ": " + why);
        };
        std::string text;
        if (!readWholeFile(description, text)) {
            fail("cannot be read");
            continue;
        }
        Composite composite;
        if (auto problem = readComposite(text, composite); !problem.empty()) {
            fail(problem);
            continue;
        }
        // Sheets and composites share the contact and stamp folders, so an equal name would make
        // them overwrite each other's files.
        if (reservedNames.contains(composite.out)) {
            fail(composite.out + " is the name of a contact sheet");
            continue;
        }
        // The name is claimed before the pictures are looked up, so a composite that is later
        // skipped or fails still blocks others from using it.
        if (!taken.insert(composite.out).second) {
            fail("another composite already writes " + composite.out);
            continue;
        }
        Digest digest;
        digest.add(toolDigest);
        // The raw text covers size, placement and layer order, so any edit to the description,
        // even to its spacing, causes a redraw.
        digest.add(text);
        std::string missing;
        for (const Layer& layer : composite.layers) {
            auto stamp = pictureStamps.find(layer.picture);
            if (stamp == pictureStamps.end()) {
                missing = layer.picture;
                break;
            }
            digest.add(layer.picture);
            digest.add(stamp->second);
        }
        if (!missing.empty()) {
            // An earlier composite under this name stays in place, since nothing has been written
            // yet.
            report.warnings.push_back("composite " + name + " skipped: \"" + missing +
                                      "\" is not a picture this build made");
            continue;
        }
        const std::string key = digest.hex();
        const auto target = folders.contact / composite.out;
        const auto stampFile = folders.stamps / (composite.out + ".stamp");
        std::string old;
        // The picture must exist as well as the stamp match, so deleting a composite is enough to
        // have it drawn again.
        if (std::filesystem::is_regular_file(target, error) && readWholeFile(stampFile, old) && old == key) {
            ++report.upToDate;
            continue;
        }
        AtomicOutput output(target, folders.scratch);
        std::string problem = drawComposite(composite, folders, output.tempPath());
        if (problem.empty()) {
            problem = output.commit();
        }
        if (problem.empty()) {
            // The stamp goes last: if the run stops between the two moves, the old stamp does not
            // match the new key and the next run redraws.
            problem = writeFileAtomically(stampFile, key, folders.scratch);
        }
        if (problem.empty()) {
            ++report.written;
        } else {
            fail(problem);
        }
    }
    return report;
}

} // namespace velmora::tools
