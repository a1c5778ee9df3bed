// Music through SDL2_mixer: opening the device, playing, looping, volume and position.
#include "engine/platform/sdl/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {

// Plays one music track at a time through SDL_mixer. A backend comes from create, which opens the
// audio device that the destructor closes again. openMusic loads a track, playMusic starts it, and
// started_ together with the mixer's own state tells whether it is sounding. Volumes from 0 to 1
// are turned into the mixer's whole-number scale, so 0.5 becomes 64 of 128.
int SdlMixerAudioBackend::mixerVolume(float volume) {
    if (std::isnan(volume)) return 0;
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::create(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    // A missing decoder is only a warning: the device can still open and other formats may play.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        logWarning("audio: no MP3 decoder (%s)", Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        why = std::string("no audio device: ") + Mix_GetError();
        // No object exists yet whose destructor would clean up, so the earlier steps are undone
        // here.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<SdlMixerAudioBackend>(new SdlMixerAudioBackend());
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    // The track is freed while the mixer is still open, before the device and the library are shut
    // down.
    closeMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudioBackend::closeMusic() {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    started_ = false;
}

bool SdlMixerAudioBackend::openMusic(const std::string& file) {
    // The old track goes first, so after a failed load nothing is loaded and playMusic does
    // nothing.
    closeMusic();
    // SDL_mixer opens the file itself: music inside an archive is copied out first.
    const std::string path = FileUtils::getInstance()->localPathForFilename(file);
    if (path.empty()) return false;
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        logWarning("audio: cannot decode \"%s\" (%s)", path.c_str(), Mix_GetError());
        return false;
    }
    return true;
}

void SdlMixerAudioBackend::playMusic(bool loop) {
    if (!music_) return;
    // -1 repeats without end, 0 plays the track once.
    if (Mix_PlayMusic(music_, loop ? -1 : 0) != 0) {
        logWarning("audio: cannot play (%s)", Mix_GetError());
        return;
    }
    started_ = true;
}

void SdlMixerAudioBackend::stopMusic() {
    // The track stays loaded, so playMusic can start it again without another openMusic.
    Mix_HaltMusic();
    started_ = false;
}

bool SdlMixerAudioBackend::isMusicPlaying() const {
    // A track that runs out leaves started_ set; the mixer's answer is what turns this false.
    return started_ && Mix_PlayingMusic() != 0;
}

double SdlMixerAudioBackend::musicPosition() const {
    if (!isMusicPlaying()) return 0.0;
    const double position = Mix_GetMusicPosition(music_);
    // The mixer answers -1 when it cannot tell the position for this kind of music; callers get 0
    // instead.
    return position < 0 ? 0.0 : position;
}

void SdlMixerAudioBackend::setMusicVolume(float volume) {
    Mix_VolumeMusic(mixerVolume(volume));
}

void SdlMixerAudioBackend::setEffectsVolume(float volume) {
    // Every channel: the game plays no effects, but a later one starts at the right level.
    Mix_Volume(-1, mixerVolume(volume));
}

}  // namespace engine
