// The one way the game plays music and sound effects, so that the two persisted switches,
// "MfxOff" and "SfxOff", hold everywhere. Static operations over the engine's audio engine; no
// state of its own.
#pragma once

class Sfx {
public:
    Sfx() = delete;

    // Starts `path` as background music, looping, replacing the current track; with music
    // switched off the track is left loaded and paused, so a later resume continues it.
    static void playbgmusic(char const* path);
    static void playbgmusic(char const* path, bool loop);
    // The effect's id, or 0 when nothing was started. With sounds switched off a one-shot plays
    // nothing (0), and a loop starts silent (all effects paused) so it can still be stopped by id.
    static unsigned playsoundeffect(char const* path, bool loop);
    static void playtapsound();
    // Preloads each effect of a list ended by a null pointer, in order.
    static void loadSounds(char const* first, ...);
    static void setBgMusicVolume(float volume);
    static void setEffectsVolume(float volume);
    // Stops the music (the main menu's music switch); the switches are not touched.
    static void stopBgMusic();
    static void stopAllSounds();

    // The two persisted switches. Setting one only stores it; what plays is the caller's next step.
    static bool isMusicOff();
    static bool isSoundOff();
    static void setMusicOff(bool off);
    static void setSoundOff(bool off);

    static void pauseBgSound();
    static void resumeBgSound();
    static void pauseSounds();
    static void resumeSounds();
    static void pauseAllSounds();
    static void resumeAllSounds();
    static void pauseEffect(unsigned int id);
    static void stopSound(unsigned int id);
};
