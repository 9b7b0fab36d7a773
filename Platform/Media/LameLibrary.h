#pragma once

#include <lame/lame.h>

// The functions of LAME that the MP3 converter calls, loaded with the library by the first
// recording converted, so that a start does not map it (SystemLibrary).
struct LameLibrary {
  decltype(&::lame_init) lame_init;
  decltype(&::lame_close) lame_close;
  decltype(&::lame_set_in_samplerate) lame_set_in_samplerate;
  decltype(&::lame_set_VBR) lame_set_VBR;
  decltype(&::lame_init_params) lame_init_params;
  decltype(&::lame_encode_buffer_interleaved) lame_encode_buffer_interleaved;
  decltype(&::lame_encode_flush) lame_encode_flush;

  // Loads the library the first time (from any thread).
  static const LameLibrary& functions();
};
