// A button made from two pictures, the normal one and the pressed one, named by asset path. Both
// can be swapped while the button is on screen (an on/off switch shows its state this way); the
// content size follows the normal picture. The handler gets the button that was pressed.
#pragma once

#include "engine/ui/SpriteButton.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class ImageButton : public SpriteButton {
public:
    using Callback = std::function<void(ImageButton*)>;

    // A missing picture leaves that look empty after one warning naming it.
    static std::shared_ptr<ImageButton> create(const std::string& normalPicture,
                                               const std::string& selectedPicture, Callback callback = {});

    void setNormalImage(const std::string& picturePath);
    void setSelectedImage(const std::string& picturePath);
    const std::string& normalImage() const { return normalPath_; }
    const std::string& selectedImage() const { return selectedPath_; }
    void setCallback(Callback callback);

    // The normal picture.
    std::string picturePath() const override { return normalPath_; }

private:
    std::string normalPath_;
    std::string selectedPath_;
};

} // namespace engine
