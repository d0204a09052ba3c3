// Inside the audio kit: the clip player's decoder, from a clip's Ogg Vorbis bytes in memory
// to 16-bit PCM at the clip's own rate and channel count. The desktop and the headless
// build decode in the program (oggdecoder.cpp); the browser's build in a module of its own
// that the page loads beside the program (oggdecoder_web.cpp).
#pragma once

struct OggDecoder;

// The player's thread: start decoding the size bytes at ogg, which stay in place until
// DECODER_Close. Null when they are not an Ogg Vorbis stream (or no decoder can be made).
OggDecoder *DECODER_Open(const char *ogg, int size);
// The player's thread: the channels and rate of the PCM the last read gave (before the
// first read, of the clip's first link). A chained clip may change them between links.
void DECODER_Format(OggDecoder *decoder, int *channels, int *rate);
// The player's thread: up to bytes of the next PCM (whole frames of interleaved samples, all
// of one link) into pcm. Returns the bytes written; 0 at the end of the clip or at an error,
// which ends it the same way. A gap in the stream is passed over: decoding goes on after it.
long DECODER_Read(OggDecoder *decoder, char *pcm, int bytes);
// The player's thread, once it is done with the clip, whether it ended or was cut.
void DECODER_Close(OggDecoder *decoder);
