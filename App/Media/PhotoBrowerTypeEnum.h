#pragma once

// Which parts of the photo browser's footer show.
enum PhotoBrowerTypeEnum : unsigned int {
  PhotoBrowerTypeEnumPlain = 0,         // no footer
  PhotoBrowerTypeEnumDeletable = 1,     // the delete button (previews of picked photos)
  PhotoBrowerTypeEnumDownloadable = 2,  // the download button and the size label
  PhotoBrowerTypeEnumFooterOnly = 3,    // the footer, empty
};
