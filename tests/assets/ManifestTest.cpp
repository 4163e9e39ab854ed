// Checks the built asset folder against assets/manifest/ without building anything: every
// entry is there and decodes the way the game will load it, and every asset the game's code or
// data files name is an entry of the manifest.
#include "engine/storage/PropertyList.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Both paths come from macros the build defines: the manifest and the game's code are read below
// the first, the built files below the second. An entry's out name is joined straight onto
// assetDir.
const fs::path sourceDir = VELMORA_SOURCE_DIR;
const fs::path assetDir = VELMORA_TEST_ASSET_DIR;

// Width and height are filled only for kind "svg" and stay 0 otherwise, so a .png of another kind
// fails the picture test on its kind and again on its size.
struct Entry {
    std::string where; // manifest file and line
    std::string out;
    std::string kind;
    int width = 0;
    int height = 0;
};

// Files the game writes itself at run time; its code names them, but they are not assets.
const std::set<std::string> writtenAtRunTime = {"Velmora.jpg"};

// The result keeps its dot, so "x.PNG" gives ".png" and a name without an extension gives an empty
// string. The cast matters because std::tolower is undefined for negative char values, which bytes
// outside ASCII can be.
std::string lowerExtension(const std::string& path) {
    std::string extension = fs::path(path).extension().string();
    for (char& c : extension) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return extension;
}

struct Literal {
    std::string text;
    bool appended = false; // right after a '+': the end of a name built from pieces
};

// The string literals of C++ source text, with adjacent literals joined as the compiler joins
// them; comments and character literals are skipped, escapes and raw strings understood.
std::vector<Literal> stringLiterals(const std::string& code) {
    std::vector<Literal> literals;
    bool joinNext = false; // only whitespace since the last literal ended
    auto isIdentifier = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    size_t i = 0;
    while (i < code.size()) {
        char c = code[i];
        if (c == '/' && i + 1 < code.size() && code[i + 1] == '/') {
            // The scan stops on the newline, which the loop then passes as whitespace. Neither
            // comment branch touches joinNext, so two literals with only a comment between them
            // are still joined.
            i = code.find('\n', i);
            i = i == std::string::npos ? code.size() : i;
            continue;
        }
        if (c == '/' && i + 1 < code.size() && code[i + 1] == '*') {
            size_t end = code.find("*/", i + 2);
            i = end == std::string::npos ? code.size() : end + 2;
            continue;
        }
        if (c == '\'') {
            // A quote after a digit is a digit separator (1'000), not a character literal.
            if (i > 0 && std::isdigit(static_cast<unsigned char>(code[i - 1]))) {
                ++i;
                continue;
            }
            // A backslash moves the index one character further, so the loop ends at the real
            // closing quote: in '\'' the middle quote is passed over as escaped. Without this
            // branch a '"' would open a string.
            for (++i; i < code.size() && code[i] != '\''; ++i) {
                i += code[i] == '\\' ? 1 : 0;
            }
            ++i;
            joinNext = false;
            continue;
        }
        if (c == '"') {
            std::string text;
            // A prefix (u8, L, R for raw strings, ...) runs right up to the quote.
            size_t prefixStart = i;
            // The prefix characters have already gone by in the main loop, so they are found again
            // by walking back from the quote. Only the raw ones change how the text is read.
            while (prefixStart > 0 && isIdentifier(code[prefixStart - 1])) {
                --prefixStart;
            }
            static const std::set<std::string> rawPrefixes = {"R", "u8R", "uR", "UR", "LR"};
            bool raw = rawPrefixes.contains(code.substr(prefixStart, i - prefixStart));
            size_t before = prefixStart;
            // The walk goes on from the start of the prefix, not from the quote, and crosses
            // newlines. A literal on the line after its '+', or one written + L"x.png", is
            // therefore still marked as appended.
            while (before > 0 && std::isspace(static_cast<unsigned char>(code[before - 1]))) {
                --before;
            }
            bool appended = before > 0 && code[before - 1] == '+';
            if (raw) {
                size_t open = code.find('(', i);
                // A raw string ends only at its own delimiter. For R"x(raw "string".png)x" the
                // piece between quote and bracket is x, so the closing mark is )x" and the quotes
                // inside stay part of the text.
                std::string closing = ")" + code.substr(i + 1, open - i - 1) + "\"";
                size_t end = code.find(closing, open);
                end = end == std::string::npos ? code.size() : end;
                text = code.substr(open + 1, end - open - 1);
                i = std::min(code.size(), end + closing.size());
            } else {
                // An unescaped newline ends the literal too, so a quote that is never closed costs
                // at most the rest of its line and the scan recovers on the next one.
                for (++i; i < code.size() && code[i] != '"' && code[i] != '\n'; ++i) {
                    if (code[i] == '\\' && i + 1 < code.size()) {
                        ++i;
                        char escaped = code[i];
                        text += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
                    } else {
                        text += code[i];
                    }
                }
                ++i;
            }
            // The joined text keeps the appended flag of its first piece, so in x + "a" "b.png"
            // the whole name still counts as the end of a built one. "Voice overs/" "Spa/mask.mp3"
            // becomes one name.
            if (joinNext && !literals.empty()) {
                literals.back().text += text;
            } else {
                literals.push_back({text, appended});
            }
            joinNext = true;
            continue;
        }
        // Any other visible character, such as a comma, a bracket or a '+', separates two
        // literals. Whitespace leaves joinNext as it was.
        if (!std::isspace(static_cast<unsigned char>(c))) {
            joinNext = false;
        }
        ++i;
    }
    return literals;
}

// A literal the game would load as an asset: it ends in an asset extension, is not a format
// string and is a whole name, not the end of one built from pieces ("prefix + \"s.png\"").
bool namesAnAsset(const Literal& literal) {
    static const std::set<std::string> extensions = {".png", ".mp3", ".plist", ".jpg"};
    const std::string& text = literal.text;
    // The extension test has to come before front(): an empty text has no extension, so the chain
    // stops there and front() is not called on an empty string. A leading slash marks the tail of
    // a built name, as in "/1.png".
    return !literal.appended && extensions.contains(lowerExtension(text)) &&
           text.find('%') == std::string::npos && text.front() != '.' && text.front() != '/' &&
           text.find('\n') == std::string::npos;
}

// The manifest is read once for the whole suite into static members, and reading only collects
// problems. SetUp then runs before each test and turns them into a fatal failure, so a broken
// manifest stops every test of the fixture before its body.
class ManifestTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        const auto folder = sourceDir / "assets" / "manifest";
        std::vector<std::filesystem::path> files;
        for (const auto& item : std::filesystem::directory_iterator(folder)) {
            if (item.path().extension() == ".jsonl") {
                files.push_back(item.path());
            }
        }
        // Directory order is unspecified. Sorting fixes which of two files is read first, and so
        // which one is reported when both name the same asset.
        std::sort(files.begin(), files.end());
        if (files.empty()) {
            problems.push_back("assets/manifest/ holds no *.jsonl file");
        }
        for (const auto& file : files) {
            readFile(file);
        }
    }

    // Each line is one JSON object. A bad line is recorded and skipped, and reading goes on, so
    // the entries after it are still collected.
    static void readFile(const std::filesystem::path& file) {
        std::ifstream in(file);
        if (!in) {
            problems.push_back("cannot open " + file.string());
            return;
        }
        std::string text;
        // The counter moves in the loop header, so skipped blank lines are counted as well and the
        // reported number matches what an editor shows.
        for (int line = 1; std::getline(in, text); ++line) {
            if (text.find_first_not_of(" \t\r") == std::string::npos) {
                continue;
            }
            // With the last argument false the parser does not throw. Broken JSON gives a
            // discarded value, which is not an object and so lands in the same message as a wrong
            // shape.
            auto object = nlohmann::json::parse(text, nullptr, false);
            const std::string where = file.filename().string() + " line " + std::to_string(line);
            if (!object.is_object() || !object.contains("out") || !object["out"].is_string() ||
                !object.contains("kind") || !object["kind"].is_string()) {
                problems.push_back(where + " is not an object with \"out\" and \"kind\"");
                continue;
            }
            Entry entry{where, object["out"].get<std::string>(), object["kind"].get<std::string>()};
            if (entry.kind == "svg") {
                // On this non-const object a missing "size" is inserted as null, which fails the
                // is_array test. The length is checked before either element is read.
                const auto& size = object["size"];
                if (!size.is_array() || size.size() != 2 || !size[0].is_number_integer() ||
                    !size[1].is_number_integer()) {
                    problems.push_back(where + " (" + entry.out + ") has no [width, height]");
                    continue;
                }
                entry.width = size[0].get<int>();
                entry.height = size[1].get<int>();
            }
            // The index stored is the one the entry gets from the push_back below, so nothing may
            // be added to entries in between. For a name already there emplace changes nothing and
            // returns false, and the first entry stays.
            if (!byOut.emplace(entry.out, entries.size()).second) {
                problems.push_back(where + " names " + entry.out + " a second time");
                continue;
            }
            entries.push_back(entry);
        }
    }

    // The static members outlive the suite. When the tests are repeated in one process the
    // manifest is read again, and without clearing every name would be reported as a duplicate.
    static void TearDownTestSuite() {
        entries.clear();
        byOut.clear();
        problems.clear();
    }

    // The match is exact, including case and forward slashes: "x.PNG" in the code is not covered
    // by an entry "x.png".
    static bool inManifest(const std::string& out) { return byOut.contains(out); }

    // The argument must be in lower case with its dot, because it is compared with the result of
    // lowerExtension. The entries returned are copies.
    static std::vector<Entry> withExtension(const std::string& extension) {
        std::vector<Entry> found;
        for (const auto& entry : entries) {
            if (lowerExtension(entry.out) == extension) {
                found.push_back(entry);
            }
        }
        return found;
    }

    // The order gives the most useful message first: a malformed manifest, then an empty one, then
    // a missing build. The first problem is read only when the assertion fails, so front() always
    // has an element.
    void SetUp() override {
        ASSERT_TRUE(problems.empty()) << problems.front();
        ASSERT_FALSE(entries.empty()) << "the manifest lists no assets";
        ASSERT_TRUE(fs::is_directory(assetDir))
            << assetDir << " does not exist: build the `assets` target before running these tests";
    }

    static inline std::vector<Entry> entries;
    static inline std::map<std::string, size_t> byOut;
    static inline std::vector<std::string> problems;
};

// The expectations are not fatal, so one run lists every missing file. A folder with the right
// name does not pass.
TEST_F(ManifestTest, EveryEntryIsBuilt) {
    for (const auto& entry : entries) {
        EXPECT_TRUE(fs::is_regular_file(assetDir / entry.out))
            << entry.out << " (" << entry.where << ") is not in " << assetDir;
    }
}

TEST_F(ManifestTest, PicturesDecodeAtTheirStatedSize) {
    auto pictures = withExtension(".png");
    ASSERT_FALSE(pictures.empty());
    for (const auto& entry : pictures) {
        EXPECT_EQ(entry.kind, "svg") << entry.out << ": pictures are drawn, kind must be svg";
        if (!fs::exists(assetDir / entry.out)) {
            continue; // told by EveryEntryIsBuilt
        }
        SDL_Surface* surface = IMG_Load((assetDir / entry.out).c_str());
        if (!surface) {
            ADD_FAILURE() << entry.out << " does not decode: " << IMG_GetError();
            continue;
        }
        EXPECT_EQ(surface->w, entry.width) << entry.out;
        EXPECT_EQ(surface->h, entry.height) << entry.out;
        SDL_FreeSurface(surface);
    }
}

TEST_F(ManifestTest, SoundsDecodeAndLastSomeTime) {
    auto sounds = withExtension(".mp3");
    if (sounds.empty()) {
        GTEST_SKIP() << "the manifest has no sounds yet";
    }
    // The last argument 0 leaves a driver already set in the environment alone. The dummy driver
    // lets the test run on machines without sound hardware.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3);
    // The device must be open before anything is loaded, because SDL_mixer converts each chunk to
    // the device's format while loading.
    ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
    for (const auto& entry : sounds) {
        if (!fs::exists(assetDir / entry.out)) {
            continue; // told by EveryEntryIsBuilt
        }
        // Despite its name this call also reads MP3 and decodes the whole file into memory, so
        // damage late in a file can show up here and not only a bad header.
        Mix_Chunk* chunk = Mix_LoadWAV((assetDir / entry.out).c_str());
        if (!chunk) {
            ADD_FAILURE() << entry.out << " does not decode: " << Mix_GetError();
            continue;
        }
        // alen is the decoded length in bytes. A file can load without an error and still hold no
        // samples, which the null check above would let through.
        EXPECT_GT(chunk->alen, 0u) << entry.out << " decodes to no sound at all";
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST_F(ManifestTest, PropertyListsReadThroughTheEngine) {
    auto lists = withExtension(".plist");
    ASSERT_FALSE(lists.empty());
    for (const auto& entry : lists) {
        if (!fs::exists(assetDir / entry.out)) {
            continue; // told by EveryEntryIsBuilt
        }
        std::string error;
        engine::Value value = engine::readPropertyList((assetDir / entry.out).string(), error);
        EXPECT_TRUE(error.empty()) << entry.out << ": " << error;
        EXPECT_TRUE(value.isMap() || value.isArray())
            << entry.out << " holds neither a dictionary nor an array";
    }
}

TEST_F(ManifestTest, ParticleTexturesArePicturesOfTheManifest) {
    int particles = 0;
    for (const auto& entry : withExtension(".plist")) {
        std::string error;
        engine::Value value = engine::readPropertyList((assetDir / entry.out).string(), error);
        if (!value.isMap()) {
            continue; // data files are arrays; unreadable lists fail the test above
        }
        ++particles;
        const std::string texture = value["textureFileName"].asString();
        ASSERT_FALSE(texture.empty()) << entry.out << " names no textureFileName";
        // The engine looks the texture up beside the description.
        const std::string beside = (fs::path(entry.out).parent_path() / texture).generic_string();
        EXPECT_TRUE(inManifest(beside))
            << entry.out << " uses " << beside << ", which the manifest does not make";
    }
    if (particles == 0) {
        GTEST_SKIP() << "the manifest has no particle descriptions yet";
    }
}

// This is a plain TEST, not one of the fixture, so the scanner can be checked without a manifest
// or built assets.
TEST(AssetNameScanner, FindsTheLiteralsTheGameLoads) {
    // The outer delimiter "code" lets the sample hold a raw string of its own. If the quote in
    // 1'000 were taken for a character literal, it would run to the end of the sample and lose
    // every name after it.
    const std::string code = R"code(
        sprite("MakeupScene/bg.png");  // "commented/out.png"
        /* "Block/comment.png" */ char q = '"'; int n = 1'000;
        play("mfx/swipe left.mp3"); auto s = "Voice overs/" "Spa/mask.mp3";
        format("Eyes/%d/eyes1.png", 2); path + ".png"; "/1.png"; "escaped \"quote\".plist";
        auto raw = R"x(raw "string".png)x"; "x.PNG"; button(prefix + "s.png", prefix +
            "s.png"); x = a+"b.mp3"; L"wide.png";
    )code";
    std::vector<std::string> found;
    for (const auto& literal : stringLiterals(code)) {
        if (namesAnAsset(literal)) {
            found.push_back(literal.text);
        }
    }
    // The names come in source order. Left out are those in comments, the one with %d, the one
    // starting with a slash and the ones after a '+', including "s.png" on its own line.
    const std::vector<std::string> expected = {"MakeupScene/bg.png",
                                               "mfx/swipe left.mp3",
                                               "Voice overs/Spa/mask.mp3",
                                               "escaped \"quote\".plist",
                                               "raw \"string\".png",
                                               "x.PNG",
                                               "wide.png"};
    EXPECT_EQ(found, expected);
}

TEST_F(ManifestTest, CoversEveryAssetTheGameCodeNames) {
    const fs::path gameDir = sourceDir / "game";
    std::error_code error;
    if (!fs::is_directory(gameDir, error)) {
        return; // no game code, nothing it could name
    }
    for (const auto& file : fs::recursive_directory_iterator(gameDir, error)) {
        const std::string extension = file.path().extension().string();
        if (extension != ".cpp" && extension != ".h") {
            continue;
        }
        std::ifstream in(file.path());
        std::stringstream code;
        // The file is scanned as one text, because block comments, raw strings and joined literals
        // can run over several lines.
        code << in.rdbuf();
        for (const auto& literal : stringLiterals(code.str())) {
            // "Velmora.jpg" passes namesAnAsset, since .jpg is one of its extensions, and so needs
            // the explicit exception.
            if (namesAnAsset(literal) && !writtenAtRunTime.contains(literal.text)) {
                EXPECT_TRUE(inManifest(literal.text))
                    << fs::relative(file.path(), sourceDir).string() << " names \"" << literal.text
                    << "\", which the manifest does not make";
            }
        }
    }
}

// The data files name pictures, sounds and particle descriptions the code never spells out: whole
// names under a few keys, families built from a prefix and a count, and the sounds that a
// record's codes and flags make the game play.
struct DataFileAssets {
    // An asset named in several places appears once, with the first place that named it. dataFiles
    // counts the lists that were read as arrays; at 0 the tests skip instead of passing on
    // nothing.
    std::map<std::string, std::string> named; // asset → where it is named
    int dataFiles = 0;
};

// The lookup is passed in because inManifest is a protected member of the fixture, which a free
// function cannot call.
DataFileAssets assetsTheDataFilesName(const std::function<bool(const std::string&)>& inManifest) {
    DataFileAssets found;
    auto need = [&](const std::string& path, const std::string& where) {
        if (!path.empty()) {
            found.named.emplace(path, where);
        }
    };
    // A list the manifest does not hold gives a default Value without a failure. One it does hold
    // but that cannot be read fails the calling test here.
    auto read = [&](const std::string& name) -> engine::Value {
        if (!inManifest(name)) {
            return {};
        }
        std::string error;
        engine::Value value = engine::readPropertyList((assetDir / name).string(), error);
        EXPECT_TRUE(error.empty()) << error;
        return value;
    };

    const engine::Value makeup = read("MakeupData.plist");
    if (makeup.isArray()) {
        ++found.dataFiles;
        int mascaraColours = 0;
        // This needs a pass of its own, because item 110 below depends on the count of item 109
        // and the two may stand in either order. Without an item 109 the count stays 0 and no
        // mascara colour pictures are asked for.
        for (const auto& item : makeup.asArray()) {
            if (item["Item Code"].asInt() == 109) {
                mascaraColours = item["Subitems Count"].asInt();
            }
        }
        for (const auto& item : makeup.asArray()) {
            const int code = item["Item Code"].asInt();
            const int category = item["Category Code"].asInt();
            const std::string where = "MakeupData.plist item " + std::to_string(code);
            EXPECT_FALSE(item["Applier Name"].asString().empty()) << where << " has no \"Applier Name\"";
            need(item["Applier Name"].asString(), where + " \"Applier Name\"");
            if (item["HasBottle"].asBool()) {
                need(item["Bottle Name"].asString(), where + " \"Bottle Name\"");
            }
            if (item["HasShadow"].asBool()) {
                need(item["Shadow Name"].asString(), where + " \"Shadow Name\"");
            }
            // Either flag puts the item on the painting side: it can ask for a painting sound, but
            // for none of the undo, chime or voice-over sounds below.
            const bool maskOrRemove = item["Maskable"].asBool() || item["Removable"].asBool();
            if (item["Has Paritcles"].asBool()) {
                need(item["Particles Name"].asString(), where + " \"Particles Name\"");
                // Painting tools loop a sound while they paint; jewellery rings as it goes on.
                if (maskOrRemove) {
                    need(code == 127 ? "mfx/spray.mp3" : "mfx/shimmer.mp3", where + " painting sound");
                } else if (category == 118 || category == 119) {
                    need("mfx/earings.mp3", where + " jewellery sound");
                } else if (category == 120) {
                    need("mfx/magic.mp3", where + " dress sound");
                }
            }
            if (!maskOrRemove) {
                if (item["Optional"].asBool()) {
                    need("mfx/undo.mp3", where + " \"Optional\" sound");
                }
                // The chime and the voice-overs exclude each other. Outside these four categories
                // an item with a code above 101 needs all ten files, 1.mp3 to 10.mp3; codes up to
                // 101 need none.
                if (category == 110 || category == 121 || category == 123 || category == 124) {
                    need("mfx/chime1.mp3", where + " category chime");
                } else if (code > 101) {
                    for (int n = 1; n <= 10; ++n) {
                        need("Voice overs/" + std::to_string(n) + ".mp3", where + " voice-over");
                    }
                }
            }
            const int count = item["Subitems Count"].asInt();
            const std::string prefix = item["Subitems Name Prefix"].asString();
            const std::string thumbnails = item["Thumbnails Name Prefix"].asString();
            for (int n = 1; n <= count && !prefix.empty(); ++n) {
                const std::string subitem = where + " sub-item " + std::to_string(n);
                // With prefix P, 3 sub-items and 2 mascara colours, item 110 needs P1.png for the
                // first, P1/1.png and P2/1.png for the second, and P1/2.png and P2/2.png for the
                // third: five pictures, not three.
                if (code == 110 && n > 1) {
                    // Mascara styles come in every mascara colour: <prefix>{colour}/{style - 1}.png.
                    for (int colour = 1; colour <= mascaraColours; ++colour) {
                        need(prefix + std::to_string(colour) + "/" + std::to_string(n - 1) + ".png", subitem);
                    }
                } else {
                    need(prefix + std::to_string(n) + ".png", subitem);
                }
            }
            // Thumbnails follow the plain count even for item 110, without colours. With prefix T/
            // and a changeable applier, number 2 needs both T/2.png and T/Applier/2.png.
            for (int n = 1; n <= count && !thumbnails.empty(); ++n) {
                need(thumbnails + std::to_string(n) + ".png", where + " thumbnail " + std::to_string(n));
                if (item["Is Applier Changable"].asBool()) {
                    need(thumbnails + "Applier/" + std::to_string(n) + ".png",
                         where + " applier " + std::to_string(n));
                }
            }
        }
    }

    const engine::Value erasers = read("MakeupEraserData.plist");
    if (erasers.isArray()) {
        ++found.dataFiles;
        for (const auto& eraser : erasers.asArray()) {
            const std::string where = "MakeupEraserData.plist category " + eraser["Category Code"].asString();
            need(eraser["Image Name"].asString(), where + " \"Image Name\"");
            if (eraser["HasBottle"].asBool()) {
                need(eraser["Bottle Name"].asString(), where + " \"Bottle Name\"");
            }
        }
    }

    const engine::Value tools = read("SpaBarItems.plist");
    if (tools.isArray()) {
        ++found.dataFiles;
        // This list is nested, an array of groups that are arrays of tools, while the other three
        // hold their records directly.
        for (const auto& group : tools.asArray()) {
            for (const auto& tool : group.asArray()) {
                const std::string where = "SpaBarItems.plist tag " + tool["Tag"].asString();
                need(tool["Image"].asString(), where + " \"Image\"");
                if (tool["HasShadow"].asBool()) {
                    need(tool["Shadow Name"].asString(), where + " \"Shadow Name\"");
                }
            }
        }
    }

    const engine::Value faceItems = read("SpaData.plist");
    if (faceItems.isArray()) {
        ++found.dataFiles;
        for (const auto& item : faceItems.asArray()) {
            need(item["Image"].asString(), "SpaData.plist tag " + item["Tag"].asString() + " \"Image\"");
        }
    }
    return found;
}

TEST_F(ManifestTest, CoversEveryAssetTheDataFilesName) {
    const DataFileAssets data = assetsTheDataFilesName(inManifest);
    if (data.dataFiles == 0) {
        GTEST_SKIP() << "the manifest has no data files yet";
    }
    // The map is sorted by path and holds each asset once, so a missing file shared by many
    // records is reported a single time.
    for (const auto& [path, where] : data.named) {
        EXPECT_TRUE(inManifest(path))
            << where << " names \"" << path << "\", which the manifest does not make";
    }
}

// What the data names is loaded the way the game loads it: pictures decode, sounds decode to
// some sound, particle descriptions read and find their texture beside them.
TEST_F(ManifestTest, EveryAssetTheDataFilesNameDecodes) {
    const DataFileAssets data = assetsTheDataFilesName(inManifest);
    if (data.dataFiles == 0) {
        GTEST_SKIP() << "the manifest has no data files yet";
    }
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3);
    ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
    for (const auto& [path, where] : data.named) {
        const fs::path file = assetDir / path;
        // A missing file gets its own message and is skipped, so it is not also reported as one
        // that does not decode.
        if (!fs::is_regular_file(file)) {
            ADD_FAILURE() << where << ": \"" << path << "\" is not in " << assetDir;
            continue;
        }
        const std::string extension = lowerExtension(path);
        if (extension == ".png") {
            SDL_Surface* surface = IMG_Load(file.c_str());
            EXPECT_NE(surface, nullptr)
                << where << ": \"" << path << "\" does not decode: " << IMG_GetError();
            // The expectation above records a failure but does not leave the test, so the pointer
            // must be checked again before it is used and freed.
            if (surface) {
                EXPECT_GT(surface->w * surface->h, 0) << where << ": \"" << path << "\" is empty";
                SDL_FreeSurface(surface);
            }
        } else if (extension == ".mp3") {
            Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
            EXPECT_NE(chunk, nullptr) << where << ": \"" << path << "\" does not decode: " << Mix_GetError();
            if (chunk) {
                EXPECT_GT(chunk->alen, 0u) << where << ": \"" << path << "\" decodes to no sound at all";
                Mix_FreeChunk(chunk);
            }
        } else if (extension == ".plist") {
            std::string error;
            const engine::Value effect = engine::readPropertyList(file.string(), error);
            EXPECT_TRUE(error.empty() && effect.isMap()) << where << ": \"" << path << "\" " << error;
            const std::string texture = effect["textureFileName"].asString();
            const std::string beside = (fs::path(path).parent_path() / texture).generic_string();
            EXPECT_TRUE(!texture.empty() && fs::is_regular_file(assetDir / beside))
                << where << ": \"" << path << "\" draws with \"" << beside << "\", which is not there";
        } else {
            // A .jpg ends here too: the scanner accepts it as an asset name in code, but a data
            // file that names one fails.
            ADD_FAILURE() << where << ": \"" << path
                          << "\" is neither a picture, a sound nor a particle description";
        }
    }
    // All chunks have been freed by now, which SDL_mixer requires before the device is closed. The
    // shutdown runs in the reverse order of the start.
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace
