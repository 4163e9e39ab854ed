/*
 * Exercises reading and writing of property lists: an XML sample checked value by value, a round
 * trip through both formats, and damaged, oversized or self-referencing input that has to be
 * refused with a message naming the file. Most tests put bytes in a temporary folder through the
 * fixture and hand the resulting path to the reader; some parse bytes directly and pass only a
 * name for the messages. Failure shows as a null value, or false from the writer, plus the error
 * string. Binary lists with hostile shapes are assembled by hand.
 */
#include "engine/storage/PropertyList.h"

#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stdlib.h>

namespace fs = std::filesystem;
using engine::PropertyListFormat;
using engine::Value;
using engine::ValueArray;
using engine::ValueMap;
using engine::Vec2;

namespace {

class PropertyListTest : public testing::Test {
protected:
    // Gives back the full path so a call can be nested straight into a read. The stream is a
    // temporary that closes at the end of its statement, so the bytes are on disk before the path
    // is returned.
    std::string write(const std::string& name, const std::string& bytes) {
        const fs::path path = folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    // Must stay declared before folder, whose initializer calls it; members are initialized in
    // declaration order.
    test::TempDir temp{"plist"};
    const fs::path folder = temp.path();
};

// A hand-written data file the way the item files are laid out.
const char* const kMakeupData = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<array>
    <dict>
        <key>Name</key><string>Lipstick</string>
        <key>Item Code</key><integer>105</integer>
        <key>Position</key><string>{320,412}</string>
        <key>Mask Image Rotation</key><real>-12.5</real>
        <key>Maskable</key><true/>
        <key>Removable</key><false/>
        <key>ZOrder</key><integer>-3</integer>
        <key>Maks Shape Array</key><array><string>{1,2}</string><integer>7</integer></array>
        <key>Blob</key><data>AAEC/w==</data>
        <key>Made</key><date>2020-01-02T03:04:05Z</date>
    </dict>
    <dict/>
</array>
</plist>
)";

TEST_F(PropertyListTest, ReadsAnXmlDataFileIntoValuesOfTheRightKinds) {
    std::string error;
    const Value root = engine::readPropertyList(write("MakeupData.plist", kMakeupData), error);
    // An assertion rather than an expectation, because the lines below index into the array.
    ASSERT_TRUE(root.isArray()) << error;
    ASSERT_EQ(root.size(), 2u);
    const Value& item = root.at(0);
    EXPECT_EQ(item["Name"], Value("Lipstick"));
    EXPECT_EQ(item["Item Code"], Value(105));
    EXPECT_EQ(item["ZOrder"], Value(-3));
    EXPECT_EQ(item["Mask Image Rotation"], Value(-12.5));
    EXPECT_EQ(item["Maskable"], Value(true));
    EXPECT_EQ(item["Removable"], Value(false));
    // The file holds the text {320,412} as a plain string; it becomes a point only when asked for
    // as one. The {1,2} inside the array below is compared as a string.
    EXPECT_EQ(item["Position"].asPoint(), Vec2(320, 412));
    EXPECT_EQ(item["Maks Shape Array"], Value(ValueArray{"{1,2}", 7}));
    // AAEC/w== decodes to the four bytes 00 01 02 ff. The explicit length is needed because the
    // first byte is zero and would otherwise end the literal.
    EXPECT_EQ(item["Blob"], Value(std::string("\x00\x01\x02\xff", 4)));
    EXPECT_EQ(item["Made"], Value("2020-01-02T03:04:05Z"));
    // An empty dict has to stay a map of size 0 and not turn into null, which is how a failed read
    // is reported.
    EXPECT_TRUE(root.at(1).isMap());
    EXPECT_EQ(root.at(1).size(), 0u);
}

TEST_F(PropertyListTest, WrittenListsReadBackUnchangedInBothFormats) {
    // Values that a careless writer would change: 1 << 42 does not fit in 32 bits, 0.27 has no
    // exact binary form and must still compare equal, é is outside ASCII, and the empty string and
    // empty array must not vanish.
    const Value original(ValueArray{
        ValueMap{{"Category Code", 118},
                 {"Big", int64_t{1} << 42},
                 {"Negative", -40},
                 {"Scale", 0.27},
                 {"Has Paritcles", true},
                 {"Particles Name", "Particles/café sparkle.plist"},
                 {"Empty", ""},
                 {"Nested", ValueMap{{"list", ValueArray{1, 2.5, false}}}}},
        Value(ValueArray{}),
    });
    // Both passes use the same path, so the second replaces the first's file. The reader is not
    // told the format and has to recognize it from the bytes.
    for (PropertyListFormat format : {PropertyListFormat::Xml, PropertyListFormat::Binary}) {
        SCOPED_TRACE(format == PropertyListFormat::Xml ? "xml" : "binary");
        const std::string path = (folder / "roundtrip.plist").string();
        std::string error;
        ASSERT_TRUE(engine::writePropertyList(path, original, error, format)) << error;
        const Value back = engine::readPropertyList(path, error);
        EXPECT_EQ(back, original) << back.toJson() << " error: " << error;
    }
}

TEST_F(PropertyListTest, BrokenFilesGiveANullValueAndAnErrorNamingTheFile) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // The truncated case stops inside the first dict with its elements still open. The html case
    // is well-formed XML but no property list, and shares the malformed XML reason. The damaged
    // case has a valid header and enough bytes for a 32-byte trailer, whose fields are then
    // nonsense.
    const Case cases[] = {
        {"empty.plist", "", "empty"},
        {"text.plist", "Name = Lipstick", "not a property list"},
        {"truncated.plist", std::string(kMakeupData).substr(0, 300), "malformed XML"},
        {"notplist.plist", "<?xml version=\"1.0\"?><html><body/></html>", "malformed XML"},
        {"damaged.plist", std::string("bplist00") + std::string(40, '\x7f'), "damaged binary"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const Value root = engine::readPropertyList(write(c.name, c.bytes), error);
        EXPECT_TRUE(root.isNull());
        EXPECT_NE(error.find(c.name), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }

    std::string error;
    EXPECT_TRUE(engine::readPropertyList((folder / "Missing.plist").string(), error).isNull());
    EXPECT_NE(error.find("Missing.plist"), std::string::npos) << error;
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;

    // No file is involved here: the second argument only supplies the name used in the message.
    EXPECT_TRUE(engine::parsePropertyList("junk", "SpaData.plist", error).isNull());
    EXPECT_NE(error.find("SpaData.plist"), std::string::npos) << error;
}

TEST_F(PropertyListTest, ANullValueIsRefusedAndTheOldFileKept) {
    const std::string path = write("keep.plist", kMakeupData);
    std::string error;
    // The null sits inside a map, so the writer has to look into nested values, and its message
    // names the key that holds it.
    EXPECT_FALSE(engine::writePropertyList(path, Value(ValueMap{{"Name", "x"}, {"Broken", Value()}}), error));
    EXPECT_NE(error.find("Broken"), std::string::npos) << error;
    EXPECT_EQ(engine::readPropertyList(path, error).size(), 2u);

    EXPECT_FALSE(engine::writePropertyList((folder / "no" / "such" / "dir.plist").string(), Value(1), error));
    EXPECT_NE(error.find("dir.plist"), std::string::npos) << error;
    // Nothing but the one file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

} // namespace

namespace {

// A binary list of `objects`, object 0 the top; each object is its marker and reference bytes
// (one-byte references, one-byte offsets).
std::string binaryList(const std::vector<std::string>& objects) {
    std::string bytes = "bplist00";
    std::string offsets;
    for (const std::string& object : objects) {
        // Taken before the object is appended, so it is the object's start; the first is 8, just
        // past the header. One byte per offset means objects must start below 256: the longest
        // list here starts its last one at 185.
        offsets += char(bytes.size());
        bytes += object;
    }
    const size_t table = bytes.size();
    bytes += offsets;
    // Start of the 32-byte trailer: six zero bytes, then the width of an offset and of a
    // reference, one byte each. The three 8-byte numbers added at the return complete it.
    bytes += std::string(6, '\0') + char(1) + char(1);
    // Big-endian, as the format requires: the lowest byte goes in last place and the loop works
    // towards the front.
    auto be64 = [](uint64_t v) {
        std::string out(8, '\0');
        for (int i = 7; i >= 0; --i, v >>= 8) {
            out[size_t(i)] = char(v & 0xFF);
        }
        return out;
    };
    // Object count, index of the top object, position of the offset table. For the 80-array chain
    // these are 80, 0 and 167.
    return bytes + be64(objects.size()) + be64(0) + be64(table);
}

} // namespace

// Outside files that would exhaust the stack or the memory: each is refused with one line naming
// the file and what is wrong, and a file within the bounds still reads.
TEST_F(PropertyListTest, ListsBeyondTheBoundsAreRefusedNamingTheFile) {
    const std::string head = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
    // 80 arrays each holding the next; 60 each holding the next twice (2^60 values unfolded).
    std::vector<std::string> chain, doubling;
    for (int i = 0; i < 80; ++i) {
        // A1 marks an array of one and is followed by the index of its element; A0 is an empty
        // array and ends the chain. Object 0 is A1 01, object 78 is A1 4F.
        chain.push_back(i < 79 ? "\xA1" + std::string(1, char(i + 1)) : "\xA0");
    }
    for (int i = 0; i < 60; ++i) {
        // Sixty levels stay under the depth limit of 64, so only the count of unfolded values can
        // refuse this list, though its objects take just 178 bytes.
        doubling.push_back(i < 59 ? "\xA2" + std::string(1, char(i + 1)) + std::string(1, char(i + 1))
                                  : "\xA0");
    }
    struct Case {
        const char* name;
        std::string bytes;
        const char* expected;
    };
    // Each case is meant to trip one bound. Dicts are nested separately from arrays to show that
    // both count as levels. In self.bplist objects 0 and 1 refer to each other, and the second
    // needs an explicit length for its zero byte. The string in huge.plist alone fills the size
    // limit, so the tags around it push the file over.
    const Case cases[] = {
        {"deep.plist",
         head +
             [] {
                 std::string s;
                 for (int i = 0; i < 10000; ++i)
                     s += "<array>";
                 for (int i = 0; i < 10000; ++i)
                     s += "</array>";
                 return s;
             }() +
             "</plist>",
         "nested deeper than 64 levels"},
        {"deepdict.plist",
         head +
             [] {
                 std::string s;
                 for (int i = 0; i < 100; ++i)
                     s += "<dict><key>k</key>";
                 s += "<dict/>";
                 for (int i = 0; i < 100; ++i)
                     s += "</dict>";
                 return s;
             }() +
             "</plist>",
         "nested deeper than 64 levels"},
        {"chain.bplist", binaryList(chain), "nested deeper than 64 levels"},
        {"doubling.bplist", binaryList(doubling), "more than 200000 values"},
        {"self.bplist", binaryList({"\xA1\x01", std::string("\xA1\x00", 2)}), "an object contains itself"},
        {"huge.plist",
         head + "<string>" + std::string(engine::kMaxPropertyListBytes, 'x') + "</string></plist>",
         "too large"},
    };
    for (const Case& c : cases) {
        const std::string path = write(c.name, c.bytes);
        std::string error;
        EXPECT_TRUE(engine::readPropertyList(path, error).isNull()) << c.name;
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
    }

    // At the bounds: 64 levels, and a shared object unfolded a few times, still read.
    std::string nested;
    for (int i = 0; i < 63; ++i)
        nested += "<array>";
    // The innermost, empty array is itself a level: 63 open ones and this make 64.
    nested += "<array/>";
    for (int i = 0; i < 63; ++i)
        nested += "</array>";
    std::string error;
    EXPECT_TRUE(engine::parsePropertyList(head + nested + "</plist>", "nested", error).isArray()) << error;
    // Object 0 is an array naming object 1 twice, which is sharing and not a cycle. Object 1 is a
    // two-byte integer, 01 02, so 1 * 256 + 2 = 258.
    const Value shared =
        engine::parsePropertyList(binaryList({"\xA2\x01\x01", "\x11\x01\x02"}), "shared", error);
    ASSERT_TRUE(shared.isArray()) << error;
    EXPECT_EQ(shared.asArray()[1].asInt(), 258);
}
