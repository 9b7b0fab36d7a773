/*
 * Fills one table of LAME function pointers on the first call and returns the same table
 * afterwards; the static's initialization makes concurrent first calls wait for each other.
 */
#include "Platform/Media/LameLibrary.h"

#include "Platform/Runtime/SystemLibrary.h"

const LameLibrary& LameLibrary::functions() {
  static const LameLibrary loaded = [] {
    const SystemLibrary lame("mp3lame", 0);
    // The entries must follow the field order of the struct.
    return LameLibrary{
        SYSTEM_LIBRARY_FUNCTION(lame, lame_init),
        SYSTEM_LIBRARY_FUNCTION(lame, lame_close),
        SYSTEM_LIBRARY_FUNCTION(lame, lame_set_in_samplerate),
        SYSTEM_LIBRARY_FUNCTION(lame, lame_set_VBR),
        SYSTEM_LIBRARY_FUNCTION(lame, lame_init_params),
        SYSTEM_LIBRARY_FUNCTION(lame, lame_encode_buffer_interleaved),
        SYSTEM_LIBRARY_FUNCTION(lame, lame_encode_flush),
    };
  }();
  return loaded;
}
