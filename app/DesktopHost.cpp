/*
 * Takes the game's messages by method name, writes each one down and then acts on those it knows.
 * A photo is read from the writable directory and passed either to the keeper set in the options
 * or to copyPhoto(), and the outcome goes back to the game through the MessageBridge. The
 * constructor fills in a missing clock and opener, so the other methods call them without a test;
 * a missing keepPhoto stays unset because that is what selects the Pictures folder.
 */
#include "app/DesktopHost.h"

#include "app/JsonValue.h"
#include "engine/bridge/MessageBridge.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/storage/FileService.h"
#include "game/finale/Photo.h"

#include <ctime>
#include <filesystem>

namespace app {

namespace fs = std::filesystem;

namespace {

std::string localTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    // localtime_r fills the caller's struct, where localtime would use one shared by the whole
    // process. The text is 15 characters and a closing zero, well within the buffer.
    localtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
    return text;
}

// What a phone's host would have done for the messages the desktop only writes down.
const char* phoneWouldHave(const std::string& method) {
    static const std::pair<const char*, const char*> table[] = {
        {"showAdMobInterstitial", "a full-screen ad"},
        {"showBannerAd", "a banner ad"},
        {"hideBannerAd", "the banner ad hidden"},
        {"hideAppLovinBannerAd", "the second banner ad hidden"},
        {"showNativeAd", "a native ad"},
        {"dismissNativeAd", "the native ad dismissed"},
        {"rateApp", "the store's rating page"},
        {"fbLike", "the maker's social page"},
        {"showMoreApps", "the maker's other games"},
        {"stopVibration", "the vibration stopped"},
    };
    for (const auto& [name, what] : table) {
        if (method == name) {
            return what;
        }
    }
    // Null means the method is not in the table, and receive() then does nothing beyond its log
    // line.
    return nullptr;
}

} // namespace

DesktopHost::DesktopHost(Options options) : options_(std::move(options)) {
    if (!options_.timestamp) {
        options_.timestamp = localTimestamp;
    }
    if (!options_.openDocument) {
        options_.openDocument = openWithDesktop;
    }
    if (!options_.logPath.empty()) {
        std::error_code ec;
        // The error code is not looked at: if the folder could not be made, opening the file fails
        // next and is reported there.
        fs::create_directories(fs::path(options_.logPath).parent_path(), ec);
        // Opened for appending, so the lines of earlier runs stay. On failure the pointer is null,
        // and log() then leaves the file out.
        logFile_ = std::fopen(options_.logPath.c_str(), "a");
        if (!logFile_) {
            engine::Log::error(
                engine::format("velmora: cannot write the host log %s", options_.logPath.c_str()));
        }
    }
}

DesktopHost::~DesktopHost() {
    if (logFile_) {
        std::fclose(logFile_);
    }
}

void DesktopHost::log(const std::string& line) {
    if (logFile_) {
        std::fprintf(logFile_, "%s\n", line.c_str());
        // Flushed line by line, so that the messages up to an abrupt end of the program are in the
        // file.
        std::fflush(logFile_);
    }
    if (options_.verbose) {
        std::printf("%s\n", line.c_str());
    }
}

void DesktopHost::say(const std::string& text) {
    log(jsonText(nlohmann::json({{"host", text}})));
    // In verbose mode log() has already printed the line, so printing here too would show it
    // twice.
    if (!options_.verbose) {
        std::printf("velmora: %s\n", text.c_str());
    }
}

void DesktopHost::receive(const std::string& method, const engine::Value& params) {
    // Written before anything is done about the message, so a remark from say() follows the
    // message it belongs to.
    log(jsonText(nlohmann::json({{"method", method}, {"params", jsonFromValue(params)}})));

    if (method == "saveScreenShot") {
        std::string error;
        const std::string saved = keepPhoto(error);
        say(saved.empty() ? "the photo was not saved: " + error : "photo saved as " + saved);
        // The game is answered on failure too, with false, so it is not left waiting for the
        // reply.
        answerPhotoSaved(!saved.empty());
    } else if (method == "openPrivacyPolicy") {
        if (!options_.openDocument(options_.privacyNotice)) {
            say("could not open the privacy notice " + options_.privacyNotice);
        }
    } else if (method == "showReviewDialog") {
        // No store review on the desktop: the game hears "not reviewed" on a following frame.
        const std::string handler = params["to_be_called"].asString();
        // Without a handler name there is nobody to deliver the answer to.
        if (!handler.empty()) {
            engine::MessageBridge::shared().deliver(handler,
                                                    engine::Value(engine::ValueMap{{"Value", false}}));
        }
    } else if (const char* what = phoneWouldHave(method)) {
        // In a quiet run such a message leaves only its line in the log.
        if (options_.verbose) {
            say(std::string("a phone would show ") + what + " here");
        }
    }
}

void DesktopHost::answerPhotoSaved(bool saved) {
    engine::MessageBridge::shared().deliver(Photo::kSavedReply,
                                            engine::Value(engine::ValueMap{{"Value", saved}}));
}

std::string DesktopHost::keepPhoto(std::string& error) const {
    // An unset keeper means the Pictures folder. A set one is called only after the photo has been
    // read, and gets a name without a number, so dealing with a name already taken is up to it.
    if (!options_.keepPhoto) {
        return copyPhoto(error);
    }
    std::string photo;
    return readPhoto(photo, error)
               ? options_.keepPhoto(photo, "velmora-" + options_.timestamp() + ".jpg", error)
               : std::string();
}

bool DesktopHost::readPhoto(std::string& photo, std::string& error) {
    const fs::path source = fs::path(engine::FileService::shared().writableDirectory()) / "Velmora.jpg";
    std::error_code ec;
    // The photo itself, never what a link in its place points at (that could be any file).
    if (!fs::is_regular_file(fs::symlink_status(source, ec))) {
        error = "there is no photo at " + source.string();
        return false;
    }
    return engine::FileService::readFile(source.string(), photo, error);
}

std::string DesktopHost::copyPhoto(std::string& error) const {
    std::string photo;
    // Read before the folder is looked at, so a missing photo is the error reported even when
    // there is no Pictures folder either.
    if (!readPhoto(photo, error)) {
        return {};
    }
    std::error_code ec;
    if (options_.picturesDirectory.empty()) {
        error = "there is no Pictures folder";
        return {};
    }
    const fs::path folder = fs::path(options_.picturesDirectory) / "Velmora";
    fs::create_directories(folder, ec);
    // An existing folder is no error for create_directories(). The second test is for something
    // else standing under that name.
    if (ec || !fs::is_directory(folder, ec)) {
        error = "cannot make " + folder.string() + ": " + (ec ? ec.message() : "a file is in its place");
        return {};
    }
    const std::string stem = "velmora-" + options_.timestamp();
    // The first try has no number and the second gets 2, so two photos in the same second become
    // stem.jpg and stem-2.jpg. The last one tried is 999.
    for (int n = 1; n < 1000; ++n) {
        const fs::path target = folder / (n == 1 ? stem + ".jpg" : stem + "-" + std::to_string(n) + ".jpg");
        // Written whole under a name of its own and only then given this one, which is never
        // taken from a file (or link) already there.
        if (engine::FileService::writeFileWhole(target.string(), photo, false, error, ec)) {
            // After a taken name, error may still hold text from that try, so callers judge
            // success by the returned path.
            return target.string();
        }
        // Only a taken name is worth another number; a full disk, say, would fail the same way for
        // each of them.
        if (ec != std::errc::file_exists) {
            error = "cannot copy the photo: " + error;
            return {};
        }
    }
    error = "too many photos named " + stem + " in " + folder.string();
    return {};
}

} // namespace app
