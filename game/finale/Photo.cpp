/*
 * Takes, stores and reports the photo of the screen. A caller first uses capture to draw the
 * running scene into a canvas, then save to write that canvas as a file. Only once save has
 * reported success is there a new file for load to read back or for tellHost to offer to the host.
 * The outcome of the host's copy arrives later as a message, which say turns into a message box.
 */
#include "game/finale/Photo.h"

#include "engine/actions/Action.h"
#include "engine/bridge/MessageBridge.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/MessageBox.h"
#include "engine/core/Value.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/storage/FileService.h"
#include "game/common/CommunicationHelper.h"
#include "game/common/MultiRes.h"
#include "game/common/Screen.h"

// The frame is drawn only as part of the running scene, so frameParent must belong to that scene;
// the frame exists just for the length of this call.
std::shared_ptr<engine::RenderTarget> Photo::capture(engine::Node* frameParent, int frameZ) {
    engine::Sprite* frame =
        Screen::sprite(frameParent, "FinalScene/frame.png",
                       {.scale = ScaleRule::Stretch, .at = design(320, 480), .z = frameZ});
    auto shot = engine::RenderTarget::create(static_cast<int>(MultiRes::getMultiResX(640)),
                                             static_cast<int>(MultiRes::getMultiResY(960)));
    shot->setPosition(MultiRes::getMultiResX(320), MultiRes::getMultiResY(480));
    shot->begin();
    shot->drawRunningScene();
    shot->end();
    frame->removeFromParent();
    return shot;
}

void Photo::save(engine::RenderTarget& shot, engine::Node* owner, std::function<void(bool)> done) {
    // The write ends after this call has returned, when the owner may be gone, so only a weak
    // handle is kept. The owner must be held by a shared_ptr, or the handle is empty and done is
    // not called.
    std::weak_ptr<engine::Node> alive = owner->weak_from_this();
    shot.saveToFile(kFileName, engine::RenderTarget::ImageFormat::JPEG,
                    [alive, done = std::move(done)](bool written, const std::string&) {
                        const std::shared_ptr<engine::Node> node = alive.lock();
                        if (node && node->isRunning() && done) {
                            done(written);
                        }
                    });
}

std::string Photo::path() {
    std::string dir = engine::FileService::shared().writableDirectory();
    // Both "/data" and "/data/" give "/data/Velmora.jpg"; an empty directory leaves the bare file
    // name.
    if (!dir.empty() && dir.back() != '/') {
        dir += '/';
    }
    return engine::format("%s%s", dir.c_str(), kFileName);
}

std::shared_ptr<engine::Texture> Photo::load() {
    std::string error;
    std::shared_ptr<engine::Texture> picture = engine::Texture::loadFromFile(path(), error);
    if (!picture) {
        engine::Log::warning("the photo cannot be read back: " + error);
    }
    return picture;
}

void Photo::flash(engine::Node* parent, int z) {
    engine::Sprite* flash = Screen::sprite(parent, "MakeupScene/blackbg.png",
                                           {.scale = ScaleRule::Stretch, .at = design(320, 480), .z = z});
    flash->setOpacity(0);
    flash->runAction(engine::Sequence::create(engine::FadeIn::create(0.05), engine::FadeOut::create(0.1)));
}

void Photo::tellHost(engine::Node* owner) {
    // The handler is in place before the host is asked, so even an immediate answer finds it.
    engine::MessageBridge::shared().addHandler(
        "Photo", kSavedReply,
        [](engine::Node*, const engine::Value& reply) {
            say(reply["Value"].asBool() ? kSavedMessage : kNotSavedMessage);
        },
        owner);
    CommunicationHelper::saveScreenShot();
    CommunicationHelper::logEvent("ScreenShot Button Clicked");
}

void Photo::say(const char* text) {
    engine::MessageBox::show(text, "");
}
