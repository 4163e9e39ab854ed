// The photo of the screen the finale and the studio's camera take: the frame over the running
// scene, captured at the window's pixel size and written as the JPEG "Velmora.jpg" in the writable
// directory, each photo replacing the one before. The caller hides what must stay out of the
// picture before the capture and shows it again after; this writes the file, reads it back fresh
// and says so when either cannot be done, so the player never hears "saved" for a photo that is
// not there. No instances, no state.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Node;
class RenderTarget;
class Texture;
} // namespace engine

class Photo {
public:
    Photo() = delete;

    static constexpr const char* kFileName = "Velmora.jpg";
    static constexpr const char* kSavedMessage = "Picture saved to Photos!";
    static constexpr const char* kNotSavedMessage = "Sorry, the picture could not be saved.";

    // Adds the frame ("FinalScene/frame.png", stretch, centred) to `frameParent` at `frameZ`,
    // draws the running scene into a canvas of X(640) × Y(960) pixels and takes the frame away.
    static std::shared_ptr<engine::RenderTarget> capture(engine::Node* frameParent, int frameZ);
    // Writes `shot` as "Velmora.jpg". `done` runs at a later frame with whether the file was
    // written, and only while `owner` is still on the stage.
    static void save(engine::RenderTarget& shot, engine::Node* owner, std::function<void(bool written)> done);
    // The saved file's full path.
    static std::string path();
    // The saved picture read from its file now, never from the picture cache (so a new photo never
    // shows an old one); null when it cannot be read.
    static std::shared_ptr<engine::Texture> load();

    // The camera's flash: "MakeupScene/blackbg.png" over the screen, in over 0.05 and out over
    // 0.1; it stays behind, invisible.
    static void flash(engine::Node* parent, int z);
    // The host copies the file to the player's photos; the press is counted. When the host
    // answers (kSavedReply, {"Value": bool}) while `owner` is on the stage, the player is told
    // which: "Picture saved to Photos!" only when the copy is there.
    static void tellHost(engine::Node* owner);
    static constexpr const char* kSavedReply = "screenShotSaved";
    // The native message box with `text` and no title.
    static void say(const char* text);
};
