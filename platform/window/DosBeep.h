#pragma once

// Sounds a sine tone of frequency hertz for duration milliseconds on the default audio device
// and returns when it has sounded. Tones sound in the order asked. Returns 0, or an error code at
// once when there is no audio device (nothing printed, nothing else changed).
unsigned long DosBeep(unsigned long frequency, unsigned long duration);

constexpr unsigned long ERROR_INVALID_FREQUENCY = 395;
constexpr unsigned long ERROR_NO_AUDIO_DEVICE = 0x7F01;
