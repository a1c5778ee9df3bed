// SdlMixerMusic: opening the device, playing a track looping or once, stopping and the volume.
#include "engine/platform/sdl/SdlMixerMusic.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {

int SdlMixerMusic::mixerVolume(float volume) {
    if (std::isnan(volume)) return 0;
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

std::unique_ptr<SdlMixerMusic> SdlMixerMusic::open(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        logWarning("audio: no MP3 decoder (%s)", Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        why = std::string("no audio device: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<SdlMixerMusic>(new SdlMixerMusic());
}

SdlMixerMusic::~SdlMixerMusic() {
    stop();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerMusic::play(const std::string& file, bool loop) {
    stop();
    // SDL_mixer opens the file itself: music inside an archive is copied out first.
    const std::string path = FileUtils::getInstance()->localPathForFilename(file);
    if (path.empty()) {
        logWarning("audio: there is no music \"%s\"", file.c_str());
        return;
    }
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        logWarning("audio: cannot decode \"%s\" (%s)", path.c_str(), Mix_GetError());
        return;
    }
    if (Mix_PlayMusic(music_, loop ? -1 : 0) != 0)
        logWarning("audio: cannot play \"%s\" (%s)", path.c_str(), Mix_GetError());
}

void SdlMixerMusic::stop() {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
}

void SdlMixerMusic::setVolume(float volume) {
    Mix_VolumeMusic(mixerVolume(volume));
}

}  // namespace engine
