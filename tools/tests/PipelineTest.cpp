// The asset pipeline driven on small source folders of its own: manifest checking, templates,
// exact-size rasterising, incremental rebuilds, failures that spare the other entries, and the
// composites' lower-left placement.
#include "AssetBuilder.h"
#include "AtomicOutput.h"
#include "CompositePicture.h"
#include "ContactSheet.h"
#include "Manifest.h"
#include "SvgTemplate.h"

#include <algorithm>
#include <cairo.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>

namespace fs = std::filesystem;
using namespace velmora::tools;

namespace {

// Runs the pipeline for real on tiny drawings in a temporary folder, and judges it by its reports,
// its files and single pixels. A fixture test typically writes sources, passes manifest lines to
// build, and loads the result through picture and pixelAt. Builds within one test share the output
// and stamp folders, so a later build meets what an earlier one left; the rebuild tests rest on
// that. Separate tests share nothing on disk, as SetUp makes a fresh folder and TearDown deletes
// it. The template test needs no folder and runs without the fixture.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Channels run from 0 to 255. Cairo stores colours multiplied by alpha, so an opaque pixel shows
// its plain colour and a fully clear one has 0 in all four.
struct Pixel {
    unsigned red, green, blue, alpha;
};

// Reads one pixel, counted from the top left, out of a surface with 32 bits per pixel. x and y
// must lie inside the picture, as nothing checks them. The pixel is read as a native integer, so
// the shifts hold on either byte order: 0xFFFF0000 gives red 255 and alpha 255.
Pixel pixelAt(cairo_surface_t* surface, int x, int y) {
    // Cairo asks for a flush before its pixel memory is read directly, so that pending drawing has
    // arrived there.
    cairo_surface_flush(surface);
    // Rows are a stride apart, in bytes, which may be more than four times the width; the pointer
    // is therefore moved as bytes before it is read as pixels.
    const unsigned char* row =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    uint32_t argb = reinterpret_cast<const uint32_t*>(row)[x];
    return {(argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, argb >> 24};
}

// Paints the left half in whatever the colour parameter says and leaves the right half clear, so
// one file can serve several entries and both halves can be checked. An entry without that
// parameter fails.
const char* const halfRedSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">
  <rect width="5" height="10" fill="{{colour}}"/></svg>)";

class PipelineTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's inside the string itself and creates the folder, so pattern
        // holds the real path afterwards. The unique name lets test programs run side by side.
        std::string pattern = (fs::temp_directory_path() / "velmora-pipeline-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        // The order is source, output, stamps, scratch. The output and stamp folders are not
        // created here, so the code under test has to make them when it needs them.
        folders = {root / "src", root / "out", root / "state" / "stamps", root / "state" / "tmp"};
        fs::create_directories(folders.source);
        fs::create_directories(folders.scratch);
    }
    void TearDown() override { fs::remove_all(root); }

    // Replaces the whole file and makes its parent folders. Binary mode keeps the bytes as given,
    // and the temporary stream closes at the end of the statement, so the file is complete before
    // the next call reads it.
    void write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }

    // Each call overwrites the same manifest.jsonl, so the entries of successive builds carry the
    // same file name, and line numbers start again at 1.
    Manifest manifest(const std::string& lines) {
        write(root / "manifest.jsonl", lines);
        return readManifest(root / "manifest.jsonl");
    }

    // A new AssetBuilder each time, so what it knows of earlier builds must come from disk. The
    // tool text stays the same, or each build would count as made by a different tool. Lines that
    // are expected to be refused belong in manifest, as an error here fails the test.
    BuildReport build(const std::string& lines) {
        Manifest parsed = manifest(lines);
        EXPECT_TRUE(parsed.errors.empty()) << parsed.errors.front().text;
        return AssetBuilder(folders, "test tool", 4, false).build(parsed.entries);
    }

    // Cairo hands back a surface in an error state, not null, when the file cannot be read, so
    // callers check cairo_surface_status where a missing picture is possible.
    Surface picture(const std::string& out) {
        return Surface(cairo_image_surface_create_from_png((folders.out / out).c_str()));
    }

    fs::path root;
    PipelineFolders folders;
};

TEST_F(PipelineTest, AManifestFolderIsReadFileByFileInNameOrder) {
    write(root / "parts" / "b.jsonl", R"({"out":"b.png","kind":"svg","src":"b.svg","size":[2,2]})"
                                      "\n"
                                      R"({"out":"a.png","kind":"svg","src":"a.svg","size":[2,2]})"
                                      "\n");
    write(root / "parts" / "a.jsonl", "\n"
                                      R"({"out":"a.png","kind":"svg","src":"a.svg","size":[2,2]})"
                                      "\n");
    write(root / "parts" / "notes.txt", "not a manifest");
    Manifest parsed = readManifest(root / "parts");
    ASSERT_EQ(parsed.entries.size(), 2u);
    EXPECT_EQ(parsed.entries[0].out, "a.png");
    EXPECT_EQ(parsed.entries[0].file, (root / "parts" / "a.jsonl").string());
    EXPECT_EQ(parsed.entries[0].line, 2);
    EXPECT_EQ(parsed.entries[1].out, "b.png");
    ASSERT_EQ(parsed.errors.size(), 1u);
    EXPECT_EQ(parsed.errors[0].file, (root / "parts" / "b.jsonl").string());
    EXPECT_EQ(parsed.errors[0].line, 2);
    EXPECT_NE(
        parsed.errors[0].text.find("already made by " + (root / "parts" / "a.jsonl").string() + " line 2"),
        std::string::npos)
        << parsed.errors[0].text;

    // A folder without manifests is an error of its own, so that a wrong path does not pass as an
    // empty but successful build.
    fs::create_directories(root / "empty");
    Manifest none = readManifest(root / "empty");
    ASSERT_EQ(none.errors.size(), 1u);
    EXPECT_NE(none.errors[0].text.find("no *.jsonl"), std::string::npos);
}

TEST_F(PipelineTest, ManifestLinesAreCheckedOneByOne) {
    struct Case {
        const char* line;
        const char* error; // nullptr: accepted
    };
    const Case cases[] = {
        {R"({"out":"a/b c.png","kind":"svg","src":"art/a.svg","size":[640,960]})", nullptr},
        {R"({"out":"x.png","kind":"svg","src":"a.svg","size":[2,2],"params":{"c":"#fff","n":3}})", nullptr},
        {R"({"out":"Voice overs/1.mp3","kind":"voice","text":"Gorgeous!"})", nullptr},
        {R"({"out":"p.plist","kind":"copy","src":"particles/p.plist"})", nullptr},
        {R"({"out":"x.png","kind":"svg","src":"a.svg","size":[2,2]})", "already made by line 3"},
        {R"({"out":"y.png","kind":"svg","src":"a.svg","size":[2,2])", "not valid JSON"},
        {R"({"out":"y.png","kind":"picture","src":"a.svg"})", "unknown kind \"picture\""},
        {R"({"kind":"svg","src":"a.svg","size":[2,2]})", "missing field \"out\""},
        {R"({"out":"y.png","kind":"svg","size":[2,2]})", "missing field \"src\""},
        {R"({"out":"y.png","kind":"svg","src":"a.svg"})", "missing field \"size\""},
        {R"({"out":"y.png","kind":"svg","src":"a.svg","size":[2.5,2]})", "whole pixels"},
        {R"({"out":"y.png","kind":"svg","src":"a.svg","size":[0,2]})", "between 1 and"},
        {R"({"out":"../y.png","kind":"svg","src":"a.svg","size":[2,2]})", "must not contain"},
        {R"({"out":"y.png","kind":"svg","src":"/etc/a.svg","size":[2,2]})", "relative path"},
        {R"({"out":"y.jpg","kind":"svg","src":"a.svg","size":[2,2]})", "must end in .png"},
        {R"({"out":"y.png","kind":"svg","src":"a.svg","size":[2,2],"params":{"c":[1]}})",
         "string or a number"},
        {R"({"out":"y.png","kind":"svg","src":"a.svg","size":[2,2],"parms":{}})",
         "unexpected field \"parms\""},
        {R"({"out":"y.mp3","kind":"voice"})", "missing field \"text\""},
    };
    std::string lines;
    for (const auto& c : cases) {
        lines += std::string(c.line) + "\n\n"; // blank lines are allowed and still counted
    }
    Manifest parsed = manifest(lines);
    size_t accepted = 0;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const int line = static_cast<int>(2 * i + 1);
        auto error = std::find_if(parsed.errors.begin(), parsed.errors.end(),
                                  [&](const Manifest::Error& e) { return e.line == line; });
        // An accepted line must have no error and a refused one must have an error with the
        // expected words. The messages are evaluated only when a check fails, so error->text is
        // not read through the end iterator.
        if (cases[i].error == nullptr) {
            EXPECT_EQ(error, parsed.errors.end()) << cases[i].line << ": " << error->text;
            ++accepted;
        } else if (error == parsed.errors.end()) {
            ADD_FAILURE() << cases[i].line << " was accepted";
        } else {
            EXPECT_NE(error->text.find(cases[i].error), std::string::npos) << error->text;
        }
    }
    // Has to stop the test on a mismatch, since the next lines index into entries. Entry 1 is
    // x.png, whose number 3 must come out as the text "3", ready for a template.
    ASSERT_EQ(parsed.entries.size(), accepted);
    EXPECT_EQ(parsed.entries[1].params.at("n"), "3");
    EXPECT_EQ(parsed.entries[1].width, 2);
}

TEST(SvgTemplate, FillsEveryPlaceholderOrNamesTheMissingOne) {
    const std::map<std::string, std::string> params = {{"skin", "#F0C9A5"}, {"n", "2"}};
    struct Case {
        const char* text;
        const char* result; // nullptr: an error naming `error`
        const char* error;
    };
    // Spaces inside the braces are ignored, and single braces or a lone closing pair pass through
    // as plain text. An opening pair without a close, an empty name and an unknown name are
    // errors.
    const Case cases[] = {
        {"<rect fill=\"{{skin}}\"/>", "<rect fill=\"#F0C9A5\"/>", nullptr},
        {"eyes{{ n }}-{{n}}", "eyes2-2", nullptr},
        {"no placeholders {single} }}", "no placeholders {single} }}", nullptr},
        {"{{shadow}}", nullptr, "\"shadow\""},
        {"{{skin", nullptr, "never closed"},
        {"{{}}", nullptr, "not a parameter name"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, because a successful fill is recognised by error still being empty.
        std::string error;
        std::string filled = fillTemplate(c.text, params, error);
        if (c.result) {
            EXPECT_EQ(filled, c.result) << c.text;
            EXPECT_EQ(error, "") << c.text;
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
        }
    }
}

TEST_F(PipelineTest, PicturesComeOutAtTheirExactSizeWithTheViewBoxFillingThem) {
    write(folders.source / "half.svg", halfRedSvg);
    // One template makes two pictures with different colours, which also shows that the parameters
    // of one entry do not leak into the other. The first name holds a folder and a space on
    // purpose.
    BuildReport report = build(
        R"({"out":"Folder/half red.png","kind":"svg","src":"half.svg","size":[40,40],"params":{"colour":"#ff0000"}}
{"out":"tiny.png","kind":"svg","src":"half.svg","size":[3,3],"params":{"colour":"#0000ff"}})");
    ASSERT_TRUE(report.failures.empty()) << report.failures.front().text;
    Surface red = picture("Folder/half red.png");
    ASSERT_EQ(cairo_surface_status(red.get()), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(red.get()), 40);
    EXPECT_EQ(cairo_image_surface_get_height(red.get()), 40);
    // At 40 pixels for 10 units one unit is 4 pixels, so the 5 units of colour cover columns 0 to
    // 19: column 19 must be opaque and column 21 clear.
    Pixel left = pixelAt(red.get(), 5, 20);
    EXPECT_EQ(left.red, 255u);
    EXPECT_EQ(left.alpha, 255u);
    EXPECT_EQ(pixelAt(red.get(), 19, 39).alpha, 255u); // the drawing reaches the bottom edge
    EXPECT_EQ(pixelAt(red.get(), 21, 20).alpha, 0u);
    // Here a unit is 0.3 pixels and the colour ends at 1.5, inside column 1; column 0 is fully
    // covered and therefore has the pure colour.
    EXPECT_EQ(pixelAt(picture("tiny.png").get(), 0, 0).blue, 255u);
}

TEST_F(PipelineTest, EveryPictureHasATwinAtTwiceItsSizeThatTheSameDrawingFills) {
    write(folders.source / "half.svg", halfRedSvg);
    write(folders.source / "list.plist", "<plist version=\"1.0\"><dict/></plist>");
    Manifest parsed = manifest(
        R"({"out":"Folder/half.png","kind":"svg","src":"half.svg","size":[6,6],"params":{"colour":"#ff0000"}}
{"out":"list.plist","kind":"copy","src":"list.plist"})");
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front().text;
    const std::vector<ManifestEntry> twins = doubleSizeTwins(parsed.entries, "@2x/");
    // The copied plist has no size to double, so two entries give one twin.
    ASSERT_EQ(twins.size(), 1u) << "only pictures have a twin";
    EXPECT_EQ(twins[0].out, "@2x/Folder/half.png");
    EXPECT_EQ(twins[0].width, 12);
    EXPECT_EQ(twins[0].height, 12);
    EXPECT_NE(twins[0].canonical, parsed.entries[0].canonical) << "the twin needs a stamp of its own";

    // The twins go behind the originals, as main does for --twice. Three outputs follow: the
    // picture, the plist and the picture's twin.
    std::vector<ManifestEntry> all = parsed.entries;
    all.insert(all.end(), twins.begin(), twins.end());
    BuildReport report = AssetBuilder(folders, "test tool", 4, false).build(all);
    ASSERT_TRUE(report.failures.empty()) << report.failures.front().text;
    EXPECT_EQ(report.built, 3);
    // The colour covers columns 0 to 2 of the 6 pixel picture and 0 to 5 of the 12 pixel one. The
    // pixels checked below lie clear of that edge, so smoothing cannot disturb them.
    Surface one = picture("Folder/half.png"), two = picture("@2x/Folder/half.png");
    ASSERT_EQ(cairo_surface_status(two.get()), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(two.get()), 12);
    EXPECT_EQ(cairo_image_surface_get_height(two.get()), 12);
    // The same drawing: red over the left half, clear over the right, at both sizes.
    EXPECT_EQ(pixelAt(one.get(), 1, 2).red, 255u);
    EXPECT_EQ(pixelAt(two.get(), 2, 5).red, 255u);
    EXPECT_EQ(pixelAt(one.get(), 5, 2).alpha, 0u);
    EXPECT_EQ(pixelAt(two.get(), 10, 5).alpha, 0u);
    // Built again, both are up to date.
    report = AssetBuilder(folders, "test tool", 4, false).build(all);
    EXPECT_EQ(report.built, 0);
    EXPECT_EQ(report.upToDate, 3);
}

TEST_F(PipelineTest, DrawingsOfOtherProportionsAreRefusedUnlessMadeToStretch) {
    write(folders.source / "square.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">
      <rect width="10" height="10" fill="#f00"/></svg>)");
    write(folders.source / "stretch.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"
      preserveAspectRatio="none"><rect width="10" height="10" fill="#f00"/></svg>)");
    write(folders.source / "noviewbox.svg",
          R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"/>)");
    // The explicit length of 12 keeps the zero byte and what follows it: 5 characters, the zero,
    // then 6. Without it the string would end after the opening tag.
    write(folders.source / "binary.svg", std::string("<svg>\0</svg>", 12));
    // Is a proper text file itself; the fault sits in the drawing it refers to, so the check has
    // to follow references too.
    write(folders.source / "usesbinary.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">
      <image href="binary.svg" width="10" height="10"/></svg>)");
    // broken.svg does not exist yet during this build, so its entry fails as unreadable. It is
    // written only afterwards, for the second build, which must then complain about its contents.
    BuildReport report = build(R"({"out":"wide.png","kind":"svg","src":"square.svg","size":[20,10]}
{"out":"stretched.png","kind":"svg","src":"stretch.svg","size":[20,10]}
{"out":"none.png","kind":"svg","src":"noviewbox.svg","size":[10,10]}
{"out":"broken.png","kind":"svg","src":"broken.svg","size":[10,10]}
{"out":"binary.png","kind":"svg","src":"binary.svg","size":[10,10]}
{"out":"usesbinary.png","kind":"svg","src":"usesbinary.svg","size":[10,10]})");
    write(folders.source / "broken.svg", "<svg");
    // Of six entries the stretched one succeeds. The failures must come in manifest order although
    // four threads work on them, and the indexes below depend on that.
    ASSERT_EQ(report.failures.size(), 5u);
    EXPECT_NE(report.failures[0].text.find("proportions"), std::string::npos) << report.failures[0].text;
    EXPECT_NE(report.failures[1].text.find("viewBox"), std::string::npos) << report.failures[1].text;
    EXPECT_NE(report.failures[2].text.find("cannot read its source broken.svg"), std::string::npos);
    EXPECT_NE(report.failures[3].text.find("binary.svg is not a text file"), std::string::npos);
    EXPECT_NE(report.failures[4].text.find("refers to binary.svg, which is not a text file"),
              std::string::npos)
        << report.failures[4].text;
    EXPECT_EQ(report.built, 1);
    // The last pixel of the 20 × 10 picture. A square kept in proportion and centred would cover
    // columns 5 to 14 and leave this one clear.
    EXPECT_EQ(pixelAt(picture("stretched.png").get(), 19, 9).alpha, 255u);
    EXPECT_FALSE(fs::exists(folders.out / "wide.png"));

    report = build(R"({"out":"broken.png","kind":"svg","src":"broken.svg","size":[10,10]})");
    ASSERT_EQ(report.failures.size(), 1u);
    EXPECT_NE(report.failures[0].text.find("not a readable SVG"), std::string::npos)
        << report.failures[0].text;
}

TEST_F(PipelineTest, OnlyOutputsWhoseInputsChangedAreRebuilt) {
    write(folders.source / "half.svg", halfRedSvg);
    write(folders.source / "part.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4">
      <rect width="4" height="4" fill="#0f0"/></svg>)");
    // Draws nothing of its own and pulls in part.svg, so a change to that file must reach w.png
    // although neither whole.svg nor the manifest line changes.
    write(folders.source / "whole.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4">
      <image href="part.svg" width="4" height="4"/></svg>)");
    write(folders.source / "p.plist", "<plist><dict><key>a</key><integer>1</integer></dict></plist>");
    const std::string lines =
        R"({"out":"r.png","kind":"svg","src":"half.svg","size":[4,4],"params":{"colour":"#f00"}}
{"out":"b.png","kind":"svg","src":"half.svg","size":[4,4],"params":{"colour":"#00f"}}
{"out":"w.png","kind":"svg","src":"whole.svg","size":[4,4]}
{"out":"p.plist","kind":"copy","src":"p.plist"})";
    // change runs first, then manifest is built, and rebuilt is how many of the four outputs must
    // be made again.
    struct Step {
        const char* what;
        std::function<void()> change;
        std::string manifest;
        int rebuilt;
    };
    // Each step starts from what the one before left, so they cannot be reordered freely. The
    // template serves r.png and b.png, hence 2; a new colour touches b.png alone, hence 1. In the
    // spacing step the 27 characters replaced are the first entry's out and kind, swapped round,
    // and the leading line break moves all entries down a line; neither may cause a rebuild.
    const Step steps[] = {
        {"first build", [] {}, lines, 4},
        {"nothing changed", [] {}, lines, 0},
        {"the template changed", [&] { write(folders.source / "half.svg", std::string(halfRedSvg) + " "); },
         lines, 2},
        {"one entry's parameters changed", [] {}, std::string(lines).replace(lines.find("#00f"), 4, "#00e"),
         1},
        {"spacing and key order of the manifest changed", [] {},
         "\n" + std::string(lines)
                    .replace(lines.find("#00f"), 4, "#00e")
                    .replace(0, 27, R"({ "kind": "svg", "out":"r.png")"),
         0},
        {"a referenced drawing changed",
         [&] {
             // From green to yellow, so that the red channel checked after the loop proves that
             // w.png was drawn again from the new file.
             write(folders.source / "part.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4">
               <rect width="4" height="4" fill="#ff0"/></svg>)");
         },
         lines, 2}, // w.png, and b.png back to its first colour
        {"an output was deleted", [&] { fs::remove(folders.out / "p.plist"); }, lines, 1},
        {"an output was overwritten", [&] { write(folders.out / "r.png", "not a picture"); }, lines, 1},
    };
    for (const auto& step : steps) {
        step.change();
        BuildReport report = build(step.manifest);
        EXPECT_TRUE(report.failures.empty()) << step.what;
        EXPECT_EQ(report.built, step.rebuilt) << step.what;
        // Together they must cover all four entries; an entry that was silently skipped would show
        // up here.
        EXPECT_EQ(report.built + report.upToDate, 4) << step.what;
    }
    EXPECT_EQ(pixelAt(picture("w.png").get(), 2, 2).green, 255u);
    EXPECT_EQ(pixelAt(picture("w.png").get(), 2, 2).red, 255u);
    // The last step had put plain text in place of r.png, so a readable picture shows that it was
    // really replaced.
    EXPECT_EQ(cairo_surface_status(picture("r.png").get()), CAIRO_STATUS_SUCCESS);
}

TEST_F(PipelineTest, AFailingEntryLeavesNothingBehindAndSparesTheOthers) {
    write(folders.source / "half.svg", halfRedSvg);
    write(folders.source / "p.plist", "<plist><array><string>x</string></array></plist>");
    const std::string lines =
        R"({"out":"r.png","kind":"svg","src":"half.svg","size":[4,4],"params":{"colour":"#f00"}}
{"out":"p.plist","kind":"copy","src":"p.plist"})";
    // Puts a good p.plist in place first, so that the failure below has an older output to remove.
    ASSERT_EQ(build(lines).built, 2);

    // The closing tags are missing, so the copy is refused: plists are parsed before they are
    // accepted.
    write(folders.source / "p.plist", "<plist><array><string>x</string>");
    BuildReport report =
        build(lines + "\n" + R"({"out":"x.png","kind":"svg","src":"half.svg","size":[4,4]})");
    ASSERT_EQ(report.failures.size(), 2u);
    EXPECT_EQ(report.failures[0].line, 2);
    EXPECT_NE(report.failures[0].text.find("p.plist: p.plist does not parse"), std::string::npos)
        << report.failures[0].text;
    EXPECT_EQ(report.failures[1].line, 3);
    EXPECT_NE(report.failures[1].text.find("parameter \"colour\""), std::string::npos)
        << report.failures[1].text;
    // r.png, whose inputs did not change, stays up to date beside the two failures.
    EXPECT_EQ(report.upToDate, 1);
    // The last good copy goes too: a failed entry must not pass for built.
    EXPECT_FALSE(fs::exists(folders.out / "p.plist"));
    EXPECT_FALSE(fs::exists(folders.out / "x.png"));
    // Temporary files of failed entries must be gone as soon as the build returns, not just at the
    // next run.
    EXPECT_TRUE(fs::is_empty(folders.scratch));

    // Once the source is repaired the same manifest must build again; the earlier failure may not
    // be remembered as a finished state.
    write(folders.source / "p.plist", "<plist><array><string>y</string></array></plist>");
    report = build(lines);
    EXPECT_TRUE(report.failures.empty());
    std::ifstream copy(folders.out / "p.plist");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}),
              "<plist><array><string>y</string></array></plist>");
}

TEST_F(PipelineTest, AnUnfinishedOutputNeverReachesItsPlace) {
    const fs::path target = folders.out / "a" / "b.png";
    fs::path temp;
    {
        // The inner block ends the output's life without its being completed, and its destructor
        // must then delete the temporary file and leave the target alone.
        AtomicOutput output(target, folders.scratch);
        temp = output.tempPath();
        write(temp, "half");
    }
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_FALSE(fs::exists(target));
    // An empty string means success, otherwise it is the error text. The test does not create the
    // folder a, so the call has to.
    EXPECT_EQ(writeFileAtomically(target, "whole", folders.scratch), "");
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "whole");
}

TEST_F(PipelineTest, CompositesPlaceLayersFromTheLowerLeft) {
    // A 20 × 20 picture, red in its upper half and blue in its lower half.
    write(folders.source / "two.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 20">
      <rect width="20" height="10" fill="#f00"/><rect y="10" width="20" height="10" fill="#00f"/></svg>)");
    BuildReport report = build(R"({"out":"Parts/two.png","kind":"svg","src":"two.svg","size":[20,20]})");
    ASSERT_TRUE(report.failures.empty());
    // The first layer covers columns 10 to 29 and rows 10 to 29 from the top. The second layer's
    // rect is counted from the lower left as well, so [0,0,20,10] picks the bottom half of the
    // picture.
    write(folders.source / "contact" / "fig.json", R"({"out":"fig.png","size":[100,100],"layers":[
        {"picture":"Parts/two.png","center":[20,80]},
        {"picture":"Parts/two.png","center":[70,20],"rect":[0,0,20,10],"scale":2}]})");
    // Names a picture that no entry makes. That is a warning and not a failure, so a composite may
    // wait for art that is still to come.
    write(folders.source / "contact" / "bad.json", R"({"out":"bad.png","size":[10,10],"layers":[
        {"picture":"Parts/none.png","center":[5,5]}]})");
    // A misspelt field must be refused by name, since ignoring it would leave the layer without
    // the position that was meant.
    write(folders.source / "contact" / "typo.json", R"({"out":"typo.png","size":[10,10],"layers":[
        {"picture":"Parts/two.png","centre":[5,5]}]})");
    ContactFolders contact{folders.out, root / "contact", root / "state" / "contact", folders.scratch};
    // The stamps come from the build above, so it has to run first. The empty set means that no
    // contact sheet names are passed.
    ContactReport written = writeComposites(folders.source / "contact", report.stamps, contact, "t", {});
    ASSERT_EQ(written.failures.size(), 1u);
    EXPECT_NE(written.failures[0].find("\"centre\""), std::string::npos) << written.failures[0];
    ASSERT_EQ(written.warnings.size(), 1u);
    EXPECT_NE(written.warnings[0].find("Parts/none.png"), std::string::npos) << written.warnings[0];
    // Only fig.png counts: bad.json ended in the warning and typo.json in the failure.
    EXPECT_EQ(written.written, 1);

    Surface fig(cairo_image_surface_create_from_png((root / "contact" / "fig.png").c_str()));
    ASSERT_EQ(cairo_surface_status(fig.get()), CAIRO_STATUS_SUCCESS);
    // Centre (20, 80) from the lower left is row 20 from the top: red above it, blue below.
    EXPECT_EQ(pixelAt(fig.get(), 20, 15).red, 255u);
    EXPECT_EQ(pixelAt(fig.get(), 20, 25).blue, 255u);
    // The second layer shows only the picture's lower (blue) half, doubled: 40 × 20 around (70, 80).
    EXPECT_EQ(pixelAt(fig.get(), 52, 72).blue, 255u);
    EXPECT_EQ(pixelAt(fig.get(), 88, 88).blue, 255u);
    EXPECT_NE(pixelAt(fig.get(), 70, 68).blue, 255u);

    // Nothing changed since the first call, so composites are skipped when up to date, as assets
    // are.
    EXPECT_EQ(writeComposites(folders.source / "contact", report.stamps, contact, "t", {}).written, 0);
    ContactReport sheets = writeContactSheets(
        manifest(R"({"out":"Parts/two.png","kind":"svg","src":"two.svg","size":[20,20]})").entries,
        report.stamps, contact, "t", 2);
    // The sheet takes its name from the folder of the output, so Parts/two.png ends up on
    // Parts.png.
    EXPECT_EQ(sheets.written, 1);
    EXPECT_TRUE(fs::is_regular_file(root / "contact" / "Parts.png"));
}

} // namespace
