#pragma once

#include <QString>
#include <QStringList>

// What sharing reads of a welfare activity. The welfare detail's view model implements it, so the
// share code does not depend on the welfare screens.
class WelfareDetailShareFields {
 public:
  virtual ~WelfareDetailShareFields() = default;

  // The activity's title.
  virtual QString title() const = 0;
  // Picture addresses; the first is the share picture.
  virtual QStringList bannerList() const = 0;
  // The activity's share page.
  virtual QString shareUrl() const = 0;
};
