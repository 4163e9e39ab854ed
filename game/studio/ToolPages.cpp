#include "game/studio/ToolPages.h"

#include "engine/actions/Action.h"
#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "game/common/ActivityScene.h"
#include "game/common/MultiRes.h"
#include "game/common/Screen.h"
#include "game/common/Sfx.h"
#include "game/common/SideBar.h"

#include <cmath>

namespace {
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kDotGrey{120, 120, 120};
constexpr double kPageSlide = 0.27;
constexpr double kSnapBack = 0.3;
constexpr float kSwipeDistance = 60;
// On the bar's top rim, above the tools: their handles reach down into the bar's bottom strip.
constexpr float kDotsY = 150;
} // namespace

void ToolPages::addPages(ActivityScene* studio, SideBar* sideBar, std::function<void()> lastPageReached) {
    studio_ = studio;
    sideBar_ = sideBar;
    lastPageReached_ = std::move(lastPageReached);
    width_ = engine::Director::get().getWinSize().width;
    pagesHolder = Screen::place(studio, engine::Node::create(), {.z = 10});
    for (int n = 1; n <= kPageCount; ++n) {
        auto* page =
            Screen::sprite(pagesHolder, "MakeupScene/bottombar.png",
                           {.scale = ScaleRule::Min, .at = design(320 + 640 * (n - 1), 70), .tag = n});
        page->setOpacity(0); // the page itself is invisible; its tools are not
    }
    currentPage = 1;
    // Only the pages on the screen (or about to slide onto it) are drawn: the eight others would
    // cost a draw call a tool every frame for nothing.
    studio->schedule([this](float) { showPagesInView(); }, 0, "pagesInView");
}

void ToolPages::addDots() {
    dotsHolder = Screen::place(studio_, engine::Node::create(), {.z = 15});
    for (int k = 0; k < kPageCount; ++k) {
        auto* dot =
            Screen::sprite(dotsHolder, "MakeupScene/circle.png",
                           {.scale = ScaleRule::Average, .at = design(180 + 35 * k, kDotsY), .z = 15});
        dot->setColor(k == 0 ? kWhite : kDotGrey);
        pageDots.push_back(dot);
    }
}

engine::Sprite* ToolPages::pageNode(int n) const {
    return pagesHolder ? dynamic_cast<engine::Sprite*>(pagesHolder->getChildByTag(n)) : nullptr;
}

void ToolPages::standAt(int n) {
    pagesHolder->setPosition(-float(n - 1) * width_, 0);
    currentPage = n;
}

void ToolPages::markDot(int n) {
    for (size_t k = 0; k < pageDots.size(); ++k) {
        pageDots[k]->setColor(int(k) == n - 1 ? kWhite : kDotGrey);
    }
}

void ToolPages::showPagesInView() {
    // Checked before the frame's actions run: while the pages slide, a page one frame's slide
    // away from the screen already counts as in view.
    const float margin = pagesHolder->getNumberOfRunningActions() > 0 ? MultiRes::getMultiResX(160) : 0;
    for (int n = 1; n <= kPageCount; ++n) {
        engine::Sprite* page = pageNode(n);
        if (!page) {
            continue;
        }
        const engine::Rect box = page->getBoundingBox();
        const float left = pagesHolder->convertToWorldSpace({box.minX(), 0}).x;
        const float right = pagesHolder->convertToWorldSpace({box.maxX(), 0}).x;
        page->setVisible(right > -margin && left < width_ + margin);
    }
}

void ToolPages::movePagesTo(int page, double duration) {
    const float x = std::trunc(-(width_ * float(page - 1)));
    pagesHolder->stopAllActions();
    pagesHolder->runAction(engine::Sequence::create(engine::MoveTo::create(duration, {x, 0}),
                                                    engine::CallFunc::create([this] { pageSwitched(); })));
}

void ToolPages::changePage(int page, const char* sound) {
    sideBar_->forceHide();
    previousPage = currentPage;
    pageMoving = true;
    studio_->disableTouch();
    currentPage = page;
    movePagesTo(page, kPageSlide);
    Sfx::playsoundeffect(sound, false);
}

void ToolPages::showNextPage() {
    if (pageMoving || currentPage == kPageCount) {
        return;
    }
    changePage(currentPage + 1, "mfx/swipe left.mp3");
    if (currentPage == kPageCount) {
        lastPageReached_();
    }
}

void ToolPages::showPrevPage() {
    if (pageMoving || currentPage == 1) {
        return;
    }
    changePage(currentPage - 1, "mfx/swipe right.mp3");
}

void ToolPages::pageSwitched() {
    pageMoving = false;
    studio_->setTouchEnabled(currentPage != kPageCount);
    if (previousPage >= 1 && previousPage <= kPageCount) {
        pageDots[size_t(previousPage - 1)]->setColor(kDotGrey);
    }
    pageDots[size_t(currentPage - 1)]->setColor(kWhite);
}

bool ToolPages::onCurrentPage(engine::Vec2 world) const {
    const engine::Sprite* page = currentPageNode();
    return page && page->getBoundingBox().containsPoint(pagesHolder->convertToNodeSpace(world));
}

void ToolPages::armSwipe(engine::Vec2 world) {
    if (!onCurrentPage(world)) {
        return;
    }
    swipeStartX = int(world.x);
    swipeStartProduct = world.x * float(currentPage);
    pagesStartX = int(pagesHolder->getPositionX());
    swipeArmed = true;
}

bool ToolPages::followSwipe(engine::Vec2 world) {
    if (!onCurrentPage(world) || !swipeArmed) {
        return false;
    }
    const int d = int(width_ * float(currentPage - 1) + world.x);
    // Page 1 has nothing before it: a drag to the right leaves the pages where they are.
    if (!(currentPage == 1 && swipeStartProduct < float(d))) {
        pagesHolder->setPositionX(world.x - float(swipeStartX) + float(pagesStartX));
    }
    return true;
}

void ToolPages::snapBack() {
    pagesHolder->runAction(engine::MoveTo::create(kSnapBack, {-width_ * float(currentPage - 1), 0}));
}

void ToolPages::snapBackOffPage(engine::Vec2 world) {
    if (!onCurrentPage(world) && !snappedBack) {
        snappedBack = true;
        snapBack();
    }
}

void ToolPages::endSwipe(engine::Vec2 world) {
    snappedBack = false;
    if (!swipeArmed) {
        return;
    }
    swipeArmed = false;
    const float s = float(swipeStartX) - world.x;
    const int before = currentPage;
    if (s >= MultiRes::getMultiResX(kSwipeDistance)) {
        showNextPage();
    } else if (s <= MultiRes::getMultiResX(-kSwipeDistance)) {
        showPrevPage();
    }
    if (currentPage == before && !pageMoving) {
        // A short drag, or one towards a page that is not there (before page 1): the pages go
        // back to where they stand rather than staying where the finger left them.
        snapBack();
    }
}
