/*
 * Fills the wait between two activities: it shows a card with pictures of the next one, a progress
 * bar and fireworks, while the next scene's pictures are decoded. scene() builds the layer and
 * starts the decoding; init sets the timers, and the last of them calls replaceScene, which ends
 * the decoding and takes the route. The route is the one thing that links these steps.
 */
#include "game/shell/LoadingScene.h"

#include "engine/core/Format.h"
#include "engine/core/Scene.h"
#include "engine/render/PictureWarmer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ProgressBar.h"
#include "game/common/ActivityFrame.h"
#include "game/common/CommunicationHelper.h"
#include "game/common/DialogHelper.h"
#include "game/common/Fireworks.h"
#include "game/common/Screen.h"
#include "game/common/Sfx.h"
#include "game/common/TimedSteps.h"
#include "game/shell/RouteTable.h"

#include <algorithm>
#include <vector>

namespace {

// One of the activity's own pictures in the window: its centre in the card's pixels (y up; the
// window's middle is (230, 230)) and its scale there.
struct Prop {
    const char* picture;
    float x, y, scale;
};

// A route and the props laid on its card, drawn in the order listed.
struct Preview {
    Route route;
    std::vector<Prop> props;
};

const std::vector<Preview>& previews() {
    // Built on the first call and kept, so the references handed out stay good. A route without an
    // entry gets no card.
    static const std::vector<Preview> all = {
        {Route::StudioFinale,
         {{"FinalScene/grooms/1.png", 160, 232, 0.33f}, {"MainMenuScene/girl.png", 292, 222, 0.38f}}},
        {Route::StudioDressup,
         {{"MakeupScene/Dressup/Dresses/2.png", 230, 232, 0.36f},
          {"MakeupScene/Dressup/Dresses/Thumbnails/1.png", 110, 150, 0.9f},
          {"MakeupScene/Dressup/Dresses/Thumbnails/3.png", 350, 150, 0.9f}}},
        {Route::StudioMakeup,
         {{"MakeupScene/Tools/eyeshadow palette.png", 200, 160, 1.3f},
          {"MakeupScene/Tools/lipstick case.png", 340, 250, 1.2f},
          {"MakeupScene/Tools/blush compact.png", 150, 290, 1.0f}}},
        {Route::Plucking,
         {{"PluckingScene/tweezer_open.png", 230, 270, 1.3f},
          {"PluckingScene/pimplepopper.png", 230, 170, 1.3f}}},
        {Route::Thaal, {{"ThaalScene/Thaals/Images/2.png", 230, 225, 0.56f}}},
        {Route::Hub,
         {{"SelectionScene/mehndi.png", 230, 310, 0.62f},
          {"SelectionScene/makeup.png", 230, 235, 0.62f},
          {"SelectionScene/car decoration.png", 230, 160, 0.62f}}},
        {Route::Mehndi, {{"MehndiScene/Mehndi/Thumbnails/3.png", 230, 230, 1.65f}}},
        {Route::Car,
         {{"CarScene/car.png", 230, 205, 0.66f}, {"CarScene/Decorations/Images/1.png", 233, 215, 0.66f}}},
        {Route::HairColor,
         {{"HairColorScene/bowl.png", 220, 170, 0.62f},
          {"HairColorScene/color tube.png", 300, 300, 0.95f},
          {"HairColorScene/applier.png", 130, 290, 0.85f}}},
        {Route::Shower,
         {{"ShowerScene/shampoo bottle.png", 140, 210, 0.95f},
          {"ShowerScene/conditoner bottle.png", 240, 200, 0.95f},
          {"SpaScene/shower.png", 340, 250, 0.95f}}},
        {Route::Massage,
         {{"MassageScene/Serums/1.png", 130, 220, 1.3f},
          {"MassageScene/Serums/2.png", 230, 230, 1.4f},
          {"MassageScene/Serums/3.png", 330, 220, 1.3f}}},
        {Route::HaldiMaking,
         {{"HaldiMakingScene/Yogurt/bowl.png", 120, 170, 0.9f},
          {"HaldiMakingScene/Turmeric/turmeric bowl.png", 325, 170, 0.9f},
          {"HaldiMakingScene/Honey/honey jar.png", 225, 270, 0.95f}}},
    };
    return all;
}

} // namespace

std::shared_ptr<engine::Scene> LoadingScene::scene(Route route) {
    auto scene = engine::Scene::create();
    auto layer = std::make_shared<LoadingScene>();
    layer->init();
    // init has already set the timer for replaceScene, but that reads the route only when it
    // fires, so setting it here is early enough.
    layer->route = route;
    layer->showNextActivity(route);
    // The next scene's pictures are decoded during the wait.
    if (route != Route::None) {
        engine::PictureWarmer::shared().start(engine::format("Preload/route-%d.txt", routeNumber(route)));
    }
    scene->addChild(layer);
    return scene;
}

// The native ad takes the place of the banner ads for the length of the wait; replaceScene
// dismisses it and shows the banner again.
bool LoadingScene::init() {
    CommunicationHelper::hideBannerAd();
    CommunicationHelper::hideAppLovinBannerAd();
    CommunicationHelper::showNativeAd();

    Screen::background(this, "MainMenuScene/bg.png");
    Screen::sprite(this, "LoadingScene/text.png", {.scale = ScaleRule::Average, .at = design(320, 740)});
    showProgress();

    TimedSteps::after(this, 0.25, [this] { showFireworks(); });
    TimedSteps::after(this, kLoadingTime, [this] { replaceScene(); });
    return true;
}

void LoadingScene::showProgress() {
    progressBar = ActivityFrame::progress(this, {.scale = ScaleRule::Average, .at = design(320, 130)}).bar;
    // Adds up the frame times and redraws the bar from the sum, so the bar follows real time and
    // not the number of frames.
    schedule(
        [this](float dt) {
            elapsed_ += dt;
            progressBar->setPercentage(100 * progress());
        },
        0, "progress");
}

// The share of the wait that has passed, from 0 to 1: half of kLoadingTime gives 0.5, a bar at 50.
// The clamp holds the bar at 100 when the last frames run past the end.
float LoadingScene::progress() const {
    return static_cast<float>(std::clamp(elapsed_ / kLoadingTime, 0.0, 1.0));
}

void LoadingScene::showNextActivity(Route route) {
    const auto& all = previews();
    const auto found =
        std::find_if(all.begin(), all.end(), [route](const Preview& p) { return p.route == route; });
    // Nothing is added for a route without a preview, Route::None among them, or when a card is
    // already up, so a second call cannot lay one card over another.
    if (found == all.end() || nextActivity) {
        return;
    }
    nextActivity = Screen::sprite(this, engine::format("LoadingScene/Next/%i.png", routeNumber(route)),
                                  {.scale = ScaleRule::Average, .at = design(320, 420)});
    for (const Prop& prop : found->props) {
        // The props are children of the card, so they are placed in its pixels and take on its
        // scale; the prop's own scale comes on top of that.
        Screen::sprite(nextActivity, prop.picture, {.at = pixels(prop.x, prop.y)})->setScale(prop.scale);
    }
}

void LoadingScene::showFireworks() {
    Fireworks::showBurst(this);
}

// Undoes what init did with the ads and starts the music before it leaves, so both are also in
// order when the scene stays.
void LoadingScene::replaceScene() {
    CommunicationHelper::dismissNativeAd();
    CommunicationHelper::showBannerAd();
    Sfx::playbgmusic("mfx/gp.mp3");
    // A scripted start without a route stays here. So does a route that could not be taken (it
    // was named in the log); the back key then offers the way home, as in any activity.
    engine::PictureWarmer::shared().finish();
    // The route is tried once. The dialog is added only when a real route fails; with Route::None,
    // perform is not called and no dialog is added.
    if (route != Route::None && !RouteTable::perform(route)) {
        DialogHelper::addTo(this, 10, DialogHelper::BackKey::MainMenuDialog);
    }
}
