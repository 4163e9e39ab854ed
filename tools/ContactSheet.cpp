/*
 * Sorts the manifest's SVG entries into one sheet per top folder and redraws, in parallel, the
 * sheets whose key has changed. The key covers the tool, the output paths and the pictures'
 * stamps, so the asset build has to finish first. Drawing lays the pictures out in a grid of fixed
 * cells, each with a name and a size below it, and leaves a marked cell where a picture cannot be
 * shown. Jobs draw on surfaces of their own and share just the report, which a mutex guards.
 * Sheets of folders that have left the manifest are not removed.
 */
#include "ContactSheet.h"

#include "AtomicOutput.h"
#include "Digest.h"
#include "ParallelFor.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <memory>
#include <mutex>

namespace velmora::tools {

namespace {

// All in pixels. Two label lines, with baselines 14 and 28 below the cell, have to fit into
// labelHeight.
constexpr int cellSize = 160;
constexpr int labelHeight = 34;
constexpr int padding = 12;
constexpr int headerHeight = 40;
// Tiny pictures (dots, stamps) are enlarged this much at most, so they stay recognisable.
constexpr double largestEnlargement = 4.0;

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
struct ContextDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

// The pictures point into the caller's entries, so that vector must stay unchanged while sheets
// are in use. The name serves as title, file name and folder prefix.
struct Sheet {
    std::string name;
    std::vector<const ManifestEntry*> pictures;
};

// Shortens text from the front with an ellipsis until it fits, keeping the file name's end,
// which tells variants apart.
std::string fitText(cairo_t* cr, std::string text, double width) {
    // Measures with the font now selected on cr, so the caller sets face and size beforehand.
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    if (extents.x_advance <= width) {
        return text;
    }
    const std::string ellipsis = "\xE2\x80\xA6";
    while (!text.empty()) {
        size_t cut = 1;
        // UTF-8 continuation bytes look like 10xxxxxx. Skipping them removes a whole character at
        // a time, for instance both bytes of an accented letter, and never leaves invalid text for
        // cairo. If nothing fits, the ellipsis alone is returned.
        while (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
            ++cut;
        }
        text.erase(0, cut);
        cairo_text_extents(cr, (ellipsis + text).c_str(), &extents);
        if (extents.x_advance <= width) {
            break;
        }
    }
    return ellipsis + text;
}

void drawCentredText(cairo_t* cr, const std::string& text, double centreX, double baseline, double width) {
    std::string shown = fitText(cr, text, width);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, shown.c_str(), &extents);
    cairo_move_to(cr, centreX - extents.x_advance / 2, baseline);
    cairo_show_text(cr, shown.c_str());
}

void drawMissing(cairo_t* cr, double x, double y) {
    cairo_set_source_rgb(cr, 0.85, 0.15, 0.2);
    cairo_set_line_width(cr, 3);
    // The inset is half the line width, which keeps the frame's stroke inside the cell.
    cairo_rectangle(cr, x + 1.5, y + 1.5, cellSize - 3, cellSize - 3);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + cellSize, y + cellSize);
    cairo_move_to(cr, x + cellSize, y);
    cairo_line_to(cr, x, y + cellSize);
    cairo_stroke(cr);
    // This size and the red colour stay set on cr; drawSheet chooses its own again before the
    // labels.
    cairo_set_font_size(cr, 14);
    drawCentredText(cr, "missing", x + cellSize / 2.0, y + cellSize / 2.0 - 8, cellSize);
}

void drawPicture(cairo_t* cr, cairo_surface_t* picture, double x, double y) {
    int width = cairo_image_surface_get_width(picture);
    int height = cairo_image_surface_get_height(picture);
    // The tighter side decides. A 320x80 picture gets min(0.5, 2, 4) = 0.5 and is drawn 160x40,
    // starting 60 below the cell's top; a 10x10 one stops at 4 and is drawn 40x40.
    double scale = std::min(
        {static_cast<double>(cellSize) / width, static_cast<double>(cellSize) / height, largestEnlargement});
    double drawnWidth = width * scale;
    double drawnHeight = height * scale;
    double left = x + (cellSize - drawnWidth) / 2;
    double top = y + (cellSize - drawnHeight) / 2;
    paintCheckerboard(cr, left, top, drawnWidth, drawnHeight);
    cairo_save(cr);
    cairo_rectangle(cr, left, top, drawnWidth, drawnHeight);
    // The clip is set in sheet coordinates, before the move and scale below change what the
    // numbers mean.
    cairo_clip(cr);
    cairo_translate(cr, left, top);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, picture, 0, 0);
    // Shrinking needs smoothing, while enlarged pictures keep hard pixel edges so that single
    // pixels can be judged.
    cairo_pattern_set_filter(cairo_get_source(cr), scale < 1 ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
}

std::string drawSheet(const Sheet& sheet, const std::map<std::string, std::string>& stamps,
                      const ContactFolders& folders, const std::filesystem::path& target) {
    const int count = static_cast<int>(sheet.pictures.size());
    // The factor makes the grid wider than it is tall, as the cells with labels are taller than
    // wide. Twenty pictures give ceil(sqrt(32)) = 6 columns and (20 + 5) / 6 = 4 rows, hence a
    // sheet of 1044x876. A sheet has at least one picture, so count is not zero here.
    const int columns = std::clamp(static_cast<int>(std::ceil(std::sqrt(count * 1.6))), 1, 12);
    const int rows = (count + columns - 1) / columns;
    const int pitchX = cellSize + padding;
    const int pitchY = cellSize + labelHeight + padding;
    const int width = padding + columns * pitchX;
    const int height = headerHeight + rows * pitchY + padding;

    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    std::unique_ptr<cairo_t, ContextDeleter> context(cairo_create(surface.get()));
    cairo_t* cr = context.get();
    cairo_set_source_rgb(cr, 0.16, 0.16, 0.19);
    cairo_paint(cr);
    cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 20);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, padding, 28);
    std::string title =
        sheet.name + "  (" + std::to_string(count) + (count == 1 ? " picture)" : " pictures)");
    cairo_show_text(cr, title.c_str());

    // Labels leave out the folder that the title already names; pictures on the root sheet have
    // none to leave out.
    const std::string prefix = sheet.name == "root" ? "" : sheet.name + "/";
    for (int i = 0; i < count; ++i) {
        const ManifestEntry& entry = *sheet.pictures[static_cast<size_t>(i)];
        double x = padding + (i % columns) * pitchX;
        double y = headerHeight + (i / columns) * pitchY;
        Surface picture;
        // A file may still lie there from an earlier build although its entry failed this time.
        // Without a stamp it is not loaded, so an outdated picture does not pass for the current
        // one.
        if (stamps.contains(entry.out)) {
            picture.reset(cairo_image_surface_create_from_png((folders.assets / entry.out).c_str()));
        }
        if (picture && cairo_surface_status(picture.get()) == CAIRO_STATUS_SUCCESS) {
            drawPicture(cr, picture.get(), x, y);
        } else {
            drawMissing(cr, x, y);
        }
        // Set anew for every cell, because the title, the previous labels and drawMissing leave
        // other settings behind.
        cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_font_size(cr, 11);
        drawCentredText(cr, entry.out.substr(prefix.size()), x + cellSize / 2.0, y + cellSize + 14, cellSize);
        cairo_set_source_rgb(cr, 0.7, 0.7, 0.75);
        cairo_set_font_size(cr, 10);
        drawCentredText(cr, std::to_string(entry.width) + " \xC3\x97 " + std::to_string(entry.height),
                        x + cellSize / 2.0, y + cellSize + 28, cellSize);
    }
    cairo_surface_flush(surface.get());
    cairo_status_t status = cairo_surface_write_to_png(surface.get(), target.c_str());
    return status == CAIRO_STATUS_SUCCESS ? ""
                                          : std::string("cannot write: ") + cairo_status_to_string(status);
}

} // namespace

// "MakeupScene/Girls/a.png" gives "MakeupScene", and "a.png" gives "root".
std::string sheetNameFor(const std::string& out) {
    auto slash = out.find('/');
    return slash == std::string::npos ? "root" : out.substr(0, slash);
}

void paintCheckerboard(cairo_t* cr, double x, double y, double width, double height) {
    constexpr double square = 8;
    // Saving and restoring shields the caller's colour and clip from the changes made here.
    cairo_save(cr);
    cairo_rectangle(cr, x, y, width, height);
    cairo_clip(cr);
    // Mid greys, so that white and pale pastel art stands out as well as dark art does.
    cairo_set_source_rgb(cr, 0.74, 0.74, 0.76);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.6, 0.6, 0.63);
    for (int row = 0; row * square < height; ++row) {
        // Odd rows start one square further right, which staggers the pattern over the lighter
        // base. Squares at the right and bottom may stick out, as the third does at a width of 20,
        // and the clip trims them.
        for (int column = row % 2; column * square < width; column += 2) {
            cairo_rectangle(cr, x + column * square, y + row * square, square, square);
        }
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

ContactReport writeContactSheets(const std::vector<ManifestEntry>& entries,
                                 const std::map<std::string, std::string>& pictureStamps,
                                 const ContactFolders& folders, const std::string& toolDigest,
                                 unsigned jobs) {
    std::map<std::string, Sheet> byName;
    for (const auto& entry : entries) {
        if (entry.kind == AssetKind::Svg) {
            Sheet& sheet = byName[sheetNameFor(entry.out)];
            sheet.name = sheetNameFor(entry.out);
            sheet.pictures.push_back(&entry);
        }
    }
    std::vector<Sheet> sheets;
    for (auto& [name, sheet] : byName) {
        // Sorting by output path makes layout and key independent of the manifest's order, so
        // moving entries around in it redraws nothing.
        std::sort(sheet.pictures.begin(), sheet.pictures.end(),
                  [](const ManifestEntry* a, const ManifestEntry* b) { return a->out < b->out; });
        sheets.push_back(std::move(sheet));
    }

    ContactReport report;
    std::mutex mutex;
    // The jobs refer to local variables of this function, so it relies on parallelFor returning
    // only after the last one has finished.
    parallelFor(sheets.size(), jobs, [&](size_t index) {
        const Sheet& sheet = sheets[index];
        Digest digest;
        digest.add(toolDigest);
        for (const ManifestEntry* picture : sheet.pictures) {
            digest.add(picture->out);
            auto stamp = pictureStamps.find(picture->out);
            // The placeholder keeps failed pictures in the key, so the sheet is redrawn when one
            // starts or stops building.
            digest.add(stamp == pictureStamps.end() ? "missing" : stamp->second);
        }
        const std::string key = digest.hex();
        const auto target = folders.contact / (sheet.name + ".png");
        const auto stampFile = folders.stamps / (sheet.name + ".png.stamp");
        std::string old;
        std::error_code ignored;
        // Both conditions matter: a deleted sheet is drawn again even though its stamp still
        // matches.
        if (std::filesystem::is_regular_file(target, ignored) && readWholeFile(stampFile, old) &&
            old == key) {
            std::lock_guard lock(mutex);
            ++report.upToDate;
            return;
        }
        AtomicOutput output(target, folders.scratch);
        std::string error = drawSheet(sheet, pictureStamps, folders, output.tempPath());
        if (error.empty()) {
            error = output.commit();
        }
        if (error.empty()) {
            // Written after the sheet is in place, so a failed or interrupted run cannot leave a
            // matching stamp beside an old sheet.
            error = writeFileAtomically(stampFile, key, folders.scratch);
        }
        // Taken once the slow drawing and writing are over, so jobs wait for each other only
        // briefly. Failures are listed in the order the jobs finish, which can differ from run to
        // run.
        std::lock_guard lock(mutex);
        if (error.empty()) {
            ++report.written;
        } else {
            report.failures.push_back("contact sheet " + sheet.name + ".png: " + error);
        }
    });
    return report;
}

} // namespace velmora::tools
