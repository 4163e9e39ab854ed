// A composite: several built pictures assembled into one as the game would place them
// (assets/contact/*.json), so the pieces of a figure can be checked against each other.
//
// {"out":"bride1.png","size":[640,960],"layers":[{"picture":"MakeupScene/Girls/Body/half body1.png",
//   "center":[320,390],"scale":1.0,"rect":[x,y,w,h],"opacity":1.0}, ...]}
// Centres are in the composite's own pixels with the origin at its lower left; "rect" is an
// optional part of the picture in its own pixels from its lower left; "scale" may be one number
// or [sx, sy]; layers are drawn in order over a checkerboard.
#pragma once

#include "ContactSheet.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace velmora::tools {

// Writes every composite described in descriptionFolder whose description or pictures changed;
// reservedNames are the contact sheets' file names, which a composite may not take.
ContactReport writeComposites(const std::filesystem::path& descriptionFolder,
                              const std::map<std::string, std::string>& pictureStamps,
                              const ContactFolders& folders, const std::string& toolDigest,
                              const std::set<std::string>& reservedNames);

} // namespace velmora::tools
