// The application around the game on the desktop. On a phone this layer shows ads and store
// pages; here it writes every message down, copies the saved photo into the user's Pictures
// folder, opens the game's own privacy notice, answers the review request with "no review", and
// says what a phone would have shown where the desktop has nothing to show. A web page is the
// same host with its own opener and photo keeper (app/web).
//
// Nothing in a message can make it open a path or run a command the message names: the photo's
// name, the notice and the opener are fixed here.
#pragma once

#include "engine/bridge/BridgeHost.h"

#include <cstdio>
#include <functional>
#include <string>

namespace app {

class DesktopHost : public engine::BridgeHost {
public:
    struct Options {
        std::string logPath;           // one JSON line per message; empty: no log file
        std::string picturesDirectory; // where "Velmora/…" photos go
        std::string privacyNotice;     // the notice opened by "openPrivacyPolicy"
        bool verbose = false;          // also print each message on stdout
        // Opens a document with the desktop's opener; replaced in tests.
        std::function<bool(const std::string& path)> openDocument;
        // The current local time as YYYYMMDD-HHMMSS; replaced in tests.
        std::function<std::string()> timestamp;
        // Keeps the photo's bytes under `name` where the player finds them and says where, or ""
        // with `error`; unset: a copy in the Pictures folder (copyPhoto). A page offers a download.
        std::function<std::string(const std::string& jpeg, const std::string& name, std::string& error)>
            keepPhoto;
    };

    explicit DesktopHost(Options options);
    ~DesktopHost() override;

    void receive(const std::string& method, const engine::Value& params) override;

    // Copies the writable directory's "Velmora.jpg" to Pictures/Velmora/velmora-<time>.jpg whole
    // or not at all, never overwriting (a number is added when the name is taken). The new path,
    // or empty with `error`.
    std::string copyPhoto(std::string& error) const;
    // Tells the game whether the photo is in the Pictures folder: the reply Photo::kSavedReply,
    // {"Value": saved}, on a following frame.
    static void answerPhotoSaved(bool saved);
    // The photo as the options keep it (keepPhoto, else copyPhoto): where it went, or empty.
    std::string keepPhoto(std::string& error) const;

    // The Pictures folder as UserFolders finds it; empty (after an error line) without a home.
    static std::string defaultPicturesDirectory();
    // The platform's opener: xdg-open started directly (no shell) with the one fixed path; a new
    // tab in a web page.
    static bool openWithDesktop(const std::string& path);

private:
    // The writable directory's "Velmora.jpg" itself (not what a link there points at).
    static bool readPhoto(std::string& photo, std::string& error);
    void log(const std::string& line);
    void say(const std::string& text);

    Options options_;
    std::FILE* logFile_ = nullptr;
};

} // namespace app
