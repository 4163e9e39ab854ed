/*
 * Starts the splash scene once the asset folder has proved usable, and pauses or resumes frame
 * updates as the application leaves or returns.
 */
#include "game/shell/AppDelegate.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/MessageBox.h"
#include "engine/core/Scene.h"
#include "engine/storage/FileService.h"
#include "game/shell/SplashScene.h"

#include <filesystem>

namespace {

// Empty when the asset folder holds something to play with, else what is wrong with it.
std::string assetFolderFault() {
    const std::string& root = engine::FileService::shared().assetRoot();
    std::error_code ec;
    // The error code overloads are used so that a file system error ends in a message, not an
    // exception.
    if (!std::filesystem::is_directory(root, ec)) {
        return "the game's asset folder " + root + " is missing";
    }
    // is_empty returns false on an error, so the code is tested as well; a folder that cannot be
    // read is reported as empty.
    if (std::filesystem::is_empty(root, ec) || ec) {
        return "the game's asset folder " + root + " is empty";
    }
    return {};
}

} // namespace

bool AppDelegate::applicationDidFinishLaunching() {
    if (const std::string fault = assetFolderFault(); !fault.empty()) {
        const std::string text =
            "Velmora Bride cannot start: " + fault + ". Installing the game again brings it back.";
        engine::Log::error(text);
        engine::MessageBox::show(text, "");
        return false;
    }
    engine::Director::get().runWithScene(SplashScene::scene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::get().stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::get().startAnimation();
}
