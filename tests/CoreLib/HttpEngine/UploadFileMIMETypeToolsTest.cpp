/*
 * Checks that the MIME type follows the file's extension in upper or lower case, with
 * application/octet-stream for an unlisted or missing extension and an empty path. A dot in a
 * folder name, as in "/tmp/jpg.dir/file", does not count.
 */
#include "CoreLib/HttpEngine/UploadFileMIMETypeTools.h"

#include <gtest/gtest.h>

TEST(UploadFileMIMETypeTools, TypeComesFromTheExtensionInAnyCase) {
  const std::pair<const char*, const char*> cases[] = {
      {"/tmp/a.jpg", "image/jpeg"},   {"/tmp/a.JPG", "image/jpeg"},     {"b.jpeg", "image/jpeg"},
      {"c.gif", "image/gif"},         {"d.Png", "image/png"},           {"voice.mp3", "audio/mp3"},
      {"voice.caf", "application/octet-stream"}, {"/tmp/noextension", "application/octet-stream"},
      {"/tmp/jpg.dir/file", "application/octet-stream"}, {"", "application/octet-stream"},
  };
  for (const auto& [path, type] : cases) EXPECT_EQ(UploadFileMIMETypeTools::MIMETypeFromUploadFile(path), type) << path;
}
