// The item and category codes that carry fixed behaviour. The data files write them as plain
// numbers and the records keep them so; these names are how the code refers to them.
#pragma once

namespace ItemCode {
inline constexpr int Face = 101;          // its sub-item n selects bride figure n
inline constexpr int FullBody = 102;      // the full figure of dress-up and the finale
inline constexpr int FigureOverlay = 103; // the full figure's overlay
inline constexpr int Lenses = 104;        // the old lens fades out over the new; follows the figure
inline constexpr int MascaraColour = 109; // stores its sub-item under "Mascara"
inline constexpr int MascaraStyle = 110;  // styles above 1 come from a folder per mascara colour
inline constexpr int MakeupHair = 117;    // hair of the makeup view; follows the figure
inline constexpr int HiddenInDressup = 118;
inline constexpr int DressupHair = 125; // fixed picture for sub-item 1 with figure 2
inline constexpr int Sprayed = 127;     // scaled 0.26 when applied; its applier sprays
// The five dress-up categories, in the order of their buttons.
inline constexpr int DressupCategories[] = {120, 125, 127, 124, 123};
} // namespace ItemCode

namespace CategoryCode {
// Applying plays the chime instead of a voice-over.
inline constexpr int ChimeCategories[] = {110, 121, 123, 124};
inline constexpr int Earrings = 118;  // three sparkles and the earring sound for sub-items above 1
inline constexpr int Jewellery = 119; // the earring sound
inline constexpr int Magic = 120;     // the magic sound
} // namespace CategoryCode
