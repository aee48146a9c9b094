#include "DosBeep.h"

#include "TestHooks.h"

#include <alsa/asoundlib.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr unsigned SampleRate = 48000;
constexpr unsigned FadeSamples = SampleRate / 1000 * 3; // 3 ms: no click at either end

// ALSA reports to stderr by default; a missing device is an error code here, not a message.
void quiet(const char*, int, const char*, int, const char*, ...) {}

std::vector<short> sine(unsigned long frequency, unsigned long duration) {
    std::vector<short> samples(SampleRate * duration / 1000);
    if (frequency * 2 >= SampleRate)
        return samples; // beyond what the rate can carry: silence of the right length
    const double step = 2 * std::numbers::pi * static_cast<double>(frequency) / SampleRate;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const std::size_t edge = std::min(i, samples.size() - 1 - i);
        const double fade = edge < FadeSamples ? static_cast<double>(edge) / FadeSamples : 1.0;
        samples[i] = static_cast<short>(std::lround(12000 * fade * std::sin(step * i)));
    }
    return samples;
}

} // namespace

unsigned long DosBeep(unsigned long frequency, unsigned long duration) {
    if (frequency < 0x25 || frequency > 0x7FFF)
        return ERROR_INVALID_FREQUENCY;
    if (auto record = platform::detail::testHooks().record)
        if (record("tone " + std::to_string(frequency) + " " + std::to_string(duration)))
            return 0;
    static const bool silenced = (snd_lib_error_set_handler(quiet), true);
    (void)silenced;

    // Opened without blocking, so a busy device cannot hold the window longer than the tone.
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
        return ERROR_NO_AUDIO_DEVICE;
    unsigned long rc = 0;
    if (snd_pcm_nonblock(pcm, 0) < 0 ||
        snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, SampleRate, 1,
                           50000) < 0) {
        rc = ERROR_NO_AUDIO_DEVICE;
    } else {
        const std::vector<short> samples = sine(frequency, duration);
        std::size_t done = 0;
        while (done < samples.size()) {
            snd_pcm_sframes_t written =
                snd_pcm_writei(pcm, samples.data() + done, samples.size() - done);
            if (written < 0)
                written = snd_pcm_recover(pcm, static_cast<int>(written), 1);
            if (written < 0) {
                rc = ERROR_NO_AUDIO_DEVICE;
                break;
            }
            done += static_cast<std::size_t>(written);
        }
        if (rc == 0)
            snd_pcm_drain(pcm); // returns when the tone has sounded
    }
    snd_pcm_close(pcm);
    return rc;
}
