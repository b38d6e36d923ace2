// The sound kit's processor share: 10 s of an Ogg Vorbis stream played in a
// loop on the output given (default: null, which keeps real time), then 2 s
// with nothing playing, when the kit's thread should not run at all.
//   qz_soundkit_bench [FILE.ogg] [null|wave|dsound]
#include "platform/soundkit/SoundKit.h"

#include <stdio.h>
#include <string.h>

#include <chrono>
#include <string>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>
#endif

namespace {

// Processor seconds of the whole process, user and system.
double ProcessSeconds()
{
#ifdef _WIN32
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto seconds = [](const FILETIME& t) {
        return ((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
#else
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
#endif
}

// The process's processor time over the span, in percent of the span; the
// main thread only sleeps, so it is the kit's.
double Share(std::chrono::seconds span)
{
    const double start = ProcessSeconds();
    std::this_thread::sleep_for(span);
    return (ProcessSeconds() - start) / span.count() * 100;
}

// The tests' five-second stream in the build folder, three levels above
// this program (tools/bench/sound).
std::string DefaultStream(const char* program)
{
    const std::string path = program;
    const size_t slash = path.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    return folder + "/../../../sound-fixtures/five-seconds.ogg";
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string file = argc > 1 ? argv[1] : DefaultStream(argv[0]);
    const std::string output = argc > 2 ? argv[2] : "null";
    const int outputs[] = {SOUNDKIT_OUTPUT_NULL, SOUNDKIT_OUTPUT_WAVE, SOUNDKIT_OUTPUT_DSOUND};
    const char* names[] = {"null", "wave", "dsound"};
    int chosen = SOUNDKIT_OUTPUT_NULL;
    for (int i = 0; i < 3; ++i)
        if (output == names[i])
            chosen = outputs[i];
    SoundKit_SetOutput(chosen);
    if (!SoundKit_Init(44100, 11, 0)) {
        fprintf(stderr, "the %s output does not start (error %d)\n", output.c_str(), SoundKit_GetError());
        return 1;
    }
    SoundKitStream* stream = SoundKit_StreamOpen(file.c_str(), 0x2132, 0, 0);
    if (stream == nullptr || SoundKit_StreamPlay(0, stream) == 0) {
        fprintf(stderr, "%s does not play (error %d)\n", file.c_str(), SoundKit_GetError());
        return 1;
    }
    printf("output %s, file %s\n", output.c_str(), file.c_str());
    printf("playing, 10 s: %.2f %% of one processor\n", Share(std::chrono::seconds(10)));
    SoundKit_StreamStop(stream);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    printf("nothing playing, 2 s: %.3f %% of one processor\n", Share(std::chrono::seconds(2)));
    SoundKit_StreamClose(stream);
    SoundKit_Close();
    return 0;
}
