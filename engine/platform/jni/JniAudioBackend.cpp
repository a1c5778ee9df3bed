// The music's changes told to the host's Java media player through static methods.
#include "engine/platform/jni/JniAudioBackend.h"

#include "engine/base/Log.h"
#include "engine/platform/jni/JniEnv.h"
#include "engine/platform/jni/JniHostMethods.h"
#include "engine/services/ForwardingAudioBackend.h"

namespace engine {

namespace {

// One call to the host's music; false when the host cannot be reached or lacks the method.
bool callMusic(const HostMethod& method, const jvalue* args = nullptr) {
    JNIEnv* env = currentJniEnv();
    return env && callStaticVoid(env, method, args);
}

// play(file, loop); false when the host could not be told.
bool playOnHost(const std::string& file, bool loop) {
    JNIEnv* env = currentJniEnv();
    if (!env) return true;  // no Java thread to speak from: nothing the host lacks
    jstring name = env->NewStringUTF(file.c_str());
    if (!name) {
        env->ExceptionClear();
        return true;
    }
    jvalue args[2];
    args[0].l = name;
    args[1].z = loop ? JNI_TRUE : JNI_FALSE;
    const bool reached = callStaticVoid(env, kMusicPlay, args);
    env->DeleteLocalRef(name);
    return reached;
}

}  // namespace

std::unique_ptr<AudioBackend> makeJniAudioBackend() {
    MusicPlayer host;
    host.play = [told = false](const std::string& file, bool loop) mutable {
        if (playOnHost(file, loop) || told) return;
        told = true;
        logWarning("Audio: the host has no %s.%s%s: the music is silent", kMusicPlay.className,
                   kMusicPlay.name, kMusicPlay.signature);
    };
    host.stop = [] { callMusic(kMusicStop); };
    host.setVolume = [](float volume) {
        jvalue args[1];
        args[0].f = volume;
        callMusic(kMusicVolume, args);
    };
    return std::make_unique<ForwardingAudioBackend>(std::move(host));
}

}  // namespace engine
