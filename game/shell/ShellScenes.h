// Registers the scenes of this folder with the navigator; registerGameScenes() calls it once.
#pragma once

void registerShellScenes();
