// The makeup studio's tool bar: nine pages side by side in one holder that the finger swipes,
// with a row of nine dots saying which page is in view. A page change slides the holder over
// 0.27 s; while it runs the studio takes no touches and the side bar goes out. Page 9 carries no
// tools: reaching it is the hand-over to dress-up. Only the pages on the screen are drawn.
//
// A swipe is armed by a touch that comes down on the current page; it turns the page from 60
// design points, and anything shorter, or towards a page that is not there, snaps back.
//
// Every node is borrowed from the studio's scene graph; the studio keeps this beside them.
#pragma once

#include "engine/core/Geometry.h"

#include <functional>
#include <vector>

namespace engine {
class Node;
class Sprite;
} // namespace engine

class ActivityScene;
class SideBar;

class ToolPages {
public:
    static constexpr int kPageCount = 9;

    ToolPages() = default;
    // Scheduled steps and slides reach this object: it stays where it is.
    ToolPages(const ToolPages&) = delete;
    ToolPages& operator=(const ToolPages&) = delete;

    // The holder of the nine pages in `studio` (z 10), page 1 current and in view. A page change
    // switches the studio's touches off until it is over and sends `sideBar` out; reaching the
    // last page runs `lastPageReached`.
    void addPages(ActivityScene* studio, SideBar* sideBar, std::function<void()> lastPageReached);
    // The nine dots (z 15), the first one white.
    void addDots();

    // Page node n (1 to 9), or null.
    engine::Sprite* pageNode(int n) const;
    engine::Sprite* currentPageNode() const { return pageNode(currentPage); }
    // Page n current, the holder moved there at once; the dots are left as they are.
    void standAt(int n);
    // The dots say page n.
    void markDot(int n);

    void showNextPage();
    void showPrevPage();
    // The end of a page change: touches back on (but on the last page), the dots follow.
    void pageSwitched();

    bool onCurrentPage(engine::Vec2 world) const;
    // A touch down: on the current page it may swipe.
    void armSwipe(engine::Vec2 world);
    // An armed swipe on the current page drags the pages (page 1 not to the right); false when
    // the touch is not swiping.
    bool followSwipe(engine::Vec2 world);
    // Off the current page (a tool left the bar), a half-made swipe snaps back, once a touch.
    void snapBackOffPage(engine::Vec2 world);
    // A touch lifted: an armed swipe turns the page or snaps back.
    void endSwipe(engine::Vec2 world);

    engine::Node* pagesHolder = nullptr;
    engine::Node* dotsHolder = nullptr;
    std::vector<engine::Sprite*> pageDots;
    int currentPage = 1;
    int previousPage = 1;
    bool pageMoving = false;
    // The swipe of the touch under way.
    bool swipeArmed = false;
    int swipeStartX = 0;         // touch-down x, truncated
    int pagesStartX = 0;         // the holder's x at touch-down, truncated
    float swipeStartProduct = 0; // touch-down x times the page number
    bool snappedBack = false;

private:
    void showPagesInView();
    void movePagesTo(int page, double duration);
    void changePage(int page, const char* sound);
    void snapBack();

    ActivityScene* studio_ = nullptr;
    SideBar* sideBar_ = nullptr;
    std::function<void()> lastPageReached_;
    float width_ = 0; // the window's: one page
};
