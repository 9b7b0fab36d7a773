#pragma once

#include "App/Welfare/WeflareLackOfGoldCoinsViewController.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class ErrorBean;
class LoginNetRespondBean;
class Posts;
class ViewController;

// The one way a post is tipped, from the post detail and the feeds alike. A tap on a tip button calls
// tipPosts(): a post the user tipped before or wrote is refused with a toast (before any login
// check), then the login gate, then the tip confirmation; confirming sends the tip. On success the
// user is on the post's tippers and the host hears tipSucceededBlock (it re-reads its list or shows
// the tipped state); too few coins (300013) has the user's record read again and opens the
// not-enough-coins popup, whose link presents the page on how to earn coins; any other failure shows
// its text for 2 s. A tip whose answer never came or could not be read (ErrorBean::isUnknownOutcome)
// may have spent the coins: the user's record is read again. The host makes one road and keeps it
// (the road's QObject parent is the host); a tip sent outlives both, so its answer (the user's record,
// the post's tippers) or its unknown outcome is handled when the fan has left the host meanwhile: the
// host hears nothing then, and a refusal is told by a toast wherever the fan is (too few coins too).
// A tip's answer is its sender's: the post gets the sender's avatar, and after a change of user
// neither the host nor a toast speaks of it. Everything runs on the main thread.
class TipRoad : public QObject {
  Q_OBJECT
 public:
  static constexpr double kToastDuration = 2;
  static constexpr auto kRepeatRewardText = "不能重复打赏";
  static constexpr auto kSelfRewardText = "不能给自己打赏";

  explicit TipRoad(ViewController* host);

  // The refusal of the logged-in user tipping `posts`: "不能重复打赏" for a post in the user's
  // tipped posts (asked first), "不能给自己打赏" for the user's own post; empty when it may be tipped
  // or nobody is logged in.
  static QString refusalOfTipping(const Posts& posts);

  void tipPosts(const std::shared_ptr<Posts>& posts);

  // The not-enough-coins popup over `host` (a request failed with 300013), without animation; its
  // link presents the page on how to earn coins from `host`, animated. Every screen whose request
  // may cost coins opens it this way. Answers the popup (null when it could not be made).
  static WeflareLackOfGoldCoinsViewController* presentLackOfGoldCoins(ViewController* host);

  std::function<void(const std::shared_ptr<Posts>&)> tipSucceededBlock() const { return tipSucceededBlock_; }
  void setTipSucceededBlock(std::function<void(const std::shared_ptr<Posts>&)> block) {
    tipSucceededBlock_ = std::move(block);
  }

  // The last not-enough-coins popup opened, while it exists.
  WeflareLackOfGoldCoinsViewController* weflareLackOfGoldCoinsViewController() const {
    return weflareLackOfGoldCoinsViewController_.data();
  }
  // A tip is on its way to the server.
  bool isRequesting() const { return requesting_; }

 private:
  void confirmTip(const std::shared_ptr<Posts>& posts);
  void requestReward(const std::shared_ptr<Posts>& posts);
  // Whether the user who sent a tip is still the one logged in.
  static bool isLoggedIn(const LoginNetRespondBean& sender);
  // A failed tip of `sender`'s; `road` is null once its host has gone.
  static void tipFailed(TipRoad* road, const LoginNetRespondBean& sender, const ErrorBean& error);

  QPointer<ViewController> host_;
  QPointer<WeflareLackOfGoldCoinsViewController> weflareLackOfGoldCoinsViewController_;
  std::function<void(const std::shared_ptr<Posts>&)> tipSucceededBlock_;
  bool requesting_ = false;
};
