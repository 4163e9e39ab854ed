// velmora's command line: which of its four modes runs (the game in a window, a scripted run, the
// monkey, the autoplay) and with what. Read with getopt_long, so "--opt value" and "--opt=value"
// both work; an option the chosen mode does not take, a repeated one (--chain aside), a missing
// value or a number out of range is a usage error naming the option.
#pragma once

#include "app/Autoplay.h"
#include "app/DesktopWindow.h"
#include "app/Monkey.h"
#include "app/ScriptRunner.h"

#include <string>

namespace app {

enum class Mode { Game, Script, Monkey, Autoplay };

struct CommandLine {
    enum class Outcome { Run, Help, Version, UsageError } outcome = Outcome::Run;
    std::string error; // for UsageError: one line, without the program's name
    Mode mode = Mode::Game;
    DesktopOptions window;
    bool sizeGiven = false; // --size: the window takes it instead of fitting the screen
    unsigned long frames = 0;
    bool verbose = false;
    RunnerOptions script;
    MonkeyOptions monkey;
    AutoplayOptions autoplay;
};

CommandLine parseCommandLine(int argc, char** argv);

// --help's text: the options, the files the game uses and the environment it reads.
std::string helpText();
std::string versionText();

} // namespace app
