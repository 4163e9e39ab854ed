// The desktop host: the photo copy, the review answer, the privacy notice and the message log.
#include "app/DesktopHost.h"

#include "engine/bridge/MessageBridge.h"
#include "engine/storage/FileService.h"
#include "support/StageFixture.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;
using namespace engine;

namespace {

class DesktopHostTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        std::string error;
        ASSERT_TRUE(FileService::shared().setWritableDirectory((root / "writable").string(), error)) << error;
        options.logPath = (root / "data" / "host.log").string();
        options.picturesDirectory = (root / "Pictures").string();
        options.privacyNotice = "/fixed/privacy.md";
        options.timestamp = [] { return std::string("20261223-101500"); };
        options.openDocument = [this](const std::string& path) {
            opened.push_back(path);
            return true;
        };
    }
    void TearDown() override {
        MessageBridge::shared().reset();
        StageTest::TearDown();
    }
    void writePhoto(const std::string& bytes) {
        std::ofstream(root / "writable" / "Velmora.jpg", std::ios::binary) << bytes;
    }
    static std::string readAll(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    test::TempDir folder{"host"};
    const fs::path root = folder.path();
    app::DesktopHost::Options options;
    std::vector<std::string> opened;
};

} // namespace

TEST_F(DesktopHostTest, PhotoCopiesNeverOverwriteAndAMissingPhotoIsReported) {
    app::DesktopHost host(options);
    std::string error;
    EXPECT_EQ(host.copyPhoto(error), "");
    EXPECT_NE(error.find("Velmora.jpg"), std::string::npos) << error;

    writePhoto("first");
    const std::string a = host.copyPhoto(error);
    writePhoto("second");
    const std::string b = host.copyPhoto(error);
    EXPECT_EQ(a, (root / "Pictures" / "Velmora" / "velmora-20261223-101500.jpg").string());
    EXPECT_EQ(b, (root / "Pictures" / "Velmora" / "velmora-20261223-101500-2.jpg").string());
    EXPECT_EQ(readAll(a), "first");
    EXPECT_EQ(readAll(b), "second");

    host.receive("saveScreenShot", Value(ValueMap{}));
    EXPECT_TRUE(fs::exists(root / "Pictures" / "Velmora" / "velmora-20261223-101500-3.jpg"));

    // A link where the photo should be is not followed: the file it names is not copied out.
    std::ofstream(root / "secret.txt") << "not a photo";
    fs::remove(root / "writable" / "Velmora.jpg");
    fs::create_symlink(root / "secret.txt", root / "writable" / "Velmora.jpg");
    EXPECT_EQ(host.copyPhoto(error), "");
    EXPECT_NE(error.find("there is no photo"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(root / "Pictures" / "Velmora" / "velmora-20261223-101500-4.jpg"));
}

TEST_F(DesktopHostTest, ReviewRequestIsAnsweredWithValueFalseOnALaterFrame) {
    auto host = std::make_shared<app::DesktopHost>(options);
    MessageBridge::shared().setHost(host);
    Value reply;
    int calls = 0;
    Node* target = scene->add(Node::create());
    MessageBridge::shared().addHandler(
        "MakeupSelector", "reviewDialogStatus",
        [&](Node*, const Value& v) {
            reply = v;
            ++calls;
        },
        target);
    MessageBridge::shared().send("showReviewDialog", Value(ValueMap{{"to_be_called", "reviewDialogStatus"}}));
    EXPECT_EQ(calls, 0);
    run(2.0 / 60.0);
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(reply.isMap());
    EXPECT_EQ(reply["Value"].type(), Value::Type::Bool);
    EXPECT_FALSE(reply["Value"].asBool());
}

TEST_F(DesktopHostTest, PrivacyNoticeIsTheFixedOneAndEveryMessageIsLogged) {
    {
        app::DesktopHost host(options);
        // A message cannot name what is opened.
        host.receive("openPrivacyPolicy", Value(ValueMap{{"path", "/etc/passwd"}}));
        host.receive("showAdMobInterstitial", Value(ValueMap{{"Ad Num", 1}}));
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"/fixed/privacy.md"}));
    const std::string log = readAll(root / "data" / "host.log");
    EXPECT_NE(log.find("{\"method\":\"openPrivacyPolicy\""), std::string::npos) << log;
    EXPECT_NE(log.find("\"Ad Num\":1}"), std::string::npos) << log;
}
