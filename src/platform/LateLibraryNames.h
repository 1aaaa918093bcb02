#pragma once

// The libraries the game opens itself at run time (dlopen) rather than
// linking them: the loader never sees them, so the package's dependencies
// are worked out from this list too. The build reads each line of the form
// `inline constexpr LateLibraryName x{"file", "Field"};` and links a small
// program to every file named, so that the packaging tools find their
// packages from the libraries themselves; the field says how the package
// asks for them (Depends: the game plays crippled without it; Recommends:
// only a convenience is lost). Keep one entry per line.

struct LateLibraryName {
    const char* file;
    const char* field;
};

namespace late_library {
inline constexpr LateLibraryName audio{"liballegro_audio.so.5.2", "Depends"};
inline constexpr LateLibraryName acodec{"liballegro_acodec.so.5.2", "Depends"};
inline constexpr LateLibraryName video{"liballegro_video.so.5.2", "Depends"};
inline constexpr LateLibraryName tls{"libssl.so.3", "Depends"};
inline constexpr LateLibraryName crypto{"libcrypto.so.3", "Depends"};
inline constexpr LateLibraryName transfer{"libcurl.so.4", "Depends"};
// Only the error boxes need it, and it brings a whole desktop toolkit.
inline constexpr LateLibraryName dialog{"liballegro_dialog.so.5.2", "Recommends"};
} // namespace late_library
