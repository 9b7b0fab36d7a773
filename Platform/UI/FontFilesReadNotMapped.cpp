// Font files are read, not mapped.
//
// Qt opens every font face with FreeType's FT_New_Face, which maps the whole file. The CJK font is
// 5 MB, and every glyph the app draws touches its own place in the file; the kernel maps 64 KB
// around each page touched, so a first frame with a few dozen Chinese characters held half the file
// (2.5 MB) resident. This definition takes the place of FreeType's for the whole program (the
// executable's symbols come first, and the linker exports it because Qt's library calls it): it opens
// the same face on a stream that reads what FreeType asks for, so only the tables and glyphs in use
// take memory, in FreeType's own buffers and caches.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

unsigned long readFontFile(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
  if (count == 0) return 0;  // FreeType's way to ask for a seek: nothing to do for positioned reads
  const int file = int(stream->descriptor.value);
  unsigned long done = 0;
  while (done < count) {
    const ssize_t read = pread(file, buffer + done, count - done, off_t(offset + done));
    if (read < 0 && errno == EINTR) continue;
    if (read <= 0) break;
    done += (unsigned long)read;
  }
  return done;
}

// FreeType calls this once it is done with the face (or failed to open it), and never touches the
// stream after.
void closeFontFile(FT_Stream stream) {
  close(int(stream->descriptor.value));
  std::free(stream);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) FT_Error FT_New_Face(FT_Library library, const char* path,
                                                                       FT_Long faceIndex, FT_Face* face) {
  if (!path) return FT_Err_Invalid_Argument;
  const int file = open(path, O_RDONLY | O_CLOEXEC);
  if (file < 0) return FT_Err_Cannot_Open_Resource;
  struct stat status {};
  auto* stream = fstat(file, &status) == 0 ? static_cast<FT_Stream>(std::calloc(1, sizeof(FT_StreamRec))) : nullptr;
  if (!stream) {
    close(file);
    return FT_Err_Cannot_Open_Resource;
  }
  stream->size = (unsigned long)status.st_size;
  stream->descriptor.value = file;
  stream->read = readFontFile;
  stream->close = closeFontFile;
  FT_Open_Args arguments{};
  arguments.flags = FT_OPEN_STREAM;
  arguments.stream = stream;
  return FT_Open_Face(library, &arguments, faceIndex, face);
}
