// AudioEngine: the shared engine, playing and stopping music, clamped volumes, and its state.
#include "engine/services/AudioEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/services/NullAudioBackend.h"

namespace engine {

namespace {

// Holds background music state over a replaceable backend. Calls that start, stop or change the
// music go to the backend, while the engine keeps the track name, the loop flag and both volumes
// itself, so that it can clear or pass them on when the backend changes. state() joins the two
// halves: name, loop and volumes from here, playing and position from the backend. backend_ is
// never null once the constructor has run, so the other methods use it unchecked.
std::unique_ptr<AudioEngine>& sharedEngine() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}

// std::clamp would let NaN through, as every comparison with it is false, so NaN becomes silence
// first; 1.5 gives 1 and -0.2 gives 0.
float clampVolume(float volume) {
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    auto& shared = sharedEngine();
    if (!shared) shared = std::make_unique<AudioEngine>();
    return shared.get();
}

void AudioEngine::destroyInstance() {
    sharedEngine().reset();
}

AudioEngine::AudioEngine(std::unique_ptr<AudioBackend> backend) {
    setBackend(std::move(backend));
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    replaceBackend(std::move(backend));
}

std::unique_ptr<AudioBackend> AudioEngine::replaceBackend(std::unique_ptr<AudioBackend> backend) {
    if (backend_) backend_->stopMusic();
    std::unique_ptr<AudioBackend> replaced = std::move(backend_);
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    music_.reset();
    loop_ = false;
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
    return replaced;
}

void AudioEngine::playBackgroundMusic(const char* file, bool loop) {
    const std::string name = file ? file : "";
    if (!backend_->openMusic(name)) {
        engine::logWarning("AudioEngine: cannot open music \"%s\"", name.c_str());
        // Opening replaces the open track even when it fails, so the old name must not stay in the
        // state.
        music_.reset();
        loop_ = false;
        return;
    }
    music_ = name;
    loop_ = loop;
    backend_->playMusic(loop);
}

void AudioEngine::stopBackgroundMusic() {
    backend_->stopMusic();
    music_.reset();
    loop_ = false;
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return backend_->isMusicPlaying();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    backend_->setMusicVolume(musicVolume_);
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    backend_->setEffectsVolume(effectsVolume_);
}

void AudioEngine::advance(double dt) {
    backend_->advance(dt);
}

AudioEngine::State AudioEngine::state() const {
    return {music_,         backend_->isMusicPlaying(), loop_, musicVolume_,
            effectsVolume_, backend_->musicPosition()};
}

}  // namespace engine
