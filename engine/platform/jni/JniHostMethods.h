// The Java methods the engine's JNI backends find by name: the message box and the music.
#pragma once

#include "engine/services/HostMethod.h"

namespace engine {

inline constexpr const char* kMessageBoxClass = "com/kelvarion/pelindra/PelindraActivity";
inline constexpr HostMethod kShowMessageBox{kMessageBoxClass, "showMessageBox",
                                            "(Ljava/lang/String;Ljava/lang/String;)V"};

// The host's media player: one track from the app's assets at a time.
inline constexpr const char* kMusicClass = "com/kelvarion/pelindra/PelindraMusic";
inline constexpr HostMethod kMusicPlay{kMusicClass, "play", "(Ljava/lang/String;Z)V"};
inline constexpr HostMethod kMusicStop{kMusicClass, "stop", "()V"};
inline constexpr HostMethod kMusicVolume{kMusicClass, "setVolume", "(F)V"};

// Where the log goes on a host without logcat (the JVM host): each line with its level.
inline constexpr HostMethod kLogLine{"com/kelvarion/pelindra/PelindraLog", "line",
                                     "(ILjava/lang/String;)V"};

inline constexpr HostMethod kJniHostMethods[] = {kShowMessageBox, kMusicPlay, kMusicStop,
                                                 kMusicVolume, kLogLine};

}  // namespace engine
