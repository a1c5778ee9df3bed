// JniAudioBackend: opening, playing, stopping and setting the music's volume through the host.
#include "engine/platform/jni/JniAudioBackend.h"

#include "engine/base/Log.h"
#include "engine/platform/jni/JniEnv.h"
#include "engine/platform/jni/JniHostMethods.h"

namespace engine {

namespace {

// One call to the host's music; false when the host cannot be reached or lacks the method.
bool callMusic(const HostMethod& method, const jvalue* args = nullptr) {
    JNIEnv* env = currentJniEnv();
    return env && callStaticVoid(env, method, args);
}

}  // namespace

bool JniAudioBackend::openMusic(const std::string& file) {
    // Opening another track stops the one that plays (through stopMusic below).
    const bool opened = NullAudioBackend::openMusic(file);
    file_ = opened ? file : std::string();
    return opened;
}

void JniAudioBackend::playMusic(bool loop) {
    NullAudioBackend::playMusic(loop);
    if (!isMusicPlaying()) return;
    JNIEnv* env = currentJniEnv();
    if (!env) return;
    jstring name = env->NewStringUTF(file_.c_str());
    if (!name) {
        env->ExceptionClear();
        return;
    }
    jvalue args[2];
    args[0].l = name;
    args[1].z = loop ? JNI_TRUE : JNI_FALSE;
    const bool reached = callStaticVoid(env, kMusicPlay, args);
    env->DeleteLocalRef(name);
    if (!reached && !told_) {
        told_ = true;
        engine::logWarning("Audio: the host has no %s.%s%s: the music is silent",
                           kMusicPlay.className, kMusicPlay.name, kMusicPlay.signature);
    }
}

void JniAudioBackend::stopMusic() {
    const bool wasPlaying = isMusicPlaying();
    NullAudioBackend::stopMusic();
    if (wasPlaying) callMusic(kMusicStop);
}

void JniAudioBackend::setMusicVolume(float volume) {
    NullAudioBackend::setMusicVolume(volume);
    jvalue args[1];
    args[0].f = volume;
    callMusic(kMusicVolume, args);
}

}  // namespace engine
