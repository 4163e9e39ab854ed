// The one invisible window every drawing benchmark draws through (SDL's offscreen driver), opened
// at first use and kept for the whole run.
#pragma once

namespace engine {
class RenderWindow;
}

// Null, after one line on stderr, when no window can be opened.
engine::RenderWindow* benchWindow();
