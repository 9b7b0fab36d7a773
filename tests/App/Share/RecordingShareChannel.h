/*
 * Stands in for the share services in tests, so that nothing leaves the process. The scoped holder
 * installs its five channels in SocialKits on construction and withdraws them on destruction. Code
 * under test then posts to a channel as usual, and the test reads what was recorded and calls
 * finish() to deliver the outcome.
 */
#pragma once

#include "Platform/Social/IShareChannel.h"
#include "Platform/Social/SocialKits.h"

#include <QObject>
#include <QStringList>

#include <vector>

// A share service that records what it is given and answers when the test says so.
class RecordingShareChannel : public IShareChannel {
 public:
  struct Registration {
    QString appId;
    QString appKey;
    QString url;
  };
  struct Post {
    ShareContent content;
    QObject* presentingController = nullptr;
  };

  void registerHandler(const QString& appId, const QString& appKey, const QString& url) override {
    registrations.push_back({appId, appKey, url});
  }
  void postShare(const ShareContent& content, QObject* presentingController, ShareCompletion completion) override {
    posts.push_back({content, presentingController});
    completions.push_back(std::move(completion));
  }
  // Answers the oldest post still waiting.
  void finish(ShareResponseCode code) {
    // A post must be waiting, since front() has no meaning on an empty vector. The completion
    // leaves the queue before it runs, so a callback that shares again can append to the queue.
    ShareCompletion completion = completions.front();
    completions.erase(completions.begin());
    // An empty completion is skipped but still uses up its turn.
    if (completion) completion(code);
  }

  std::vector<Registration> registrations;
  std::vector<Post> posts;
  std::vector<ShareCompletion> completions;
};

// Puts one recording service in place of every platform's while it lives.
class ScopedRecordingShareChannels {
 public:
  ScopedRecordingShareChannels() {
    for (SharePlatformType platform : kPlatforms) SocialKits::setShareChannel(platform, &channels[platform]);
  }
  ~ScopedRecordingShareChannels() {
    // The channels die with this object, so SocialKits must let go of their addresses first.
    for (SharePlatformType platform : kPlatforms) SocialKits::setShareChannel(platform, nullptr);
  }
  RecordingShareChannel& operator[](SharePlatformType platform) { return channels[platform]; }

  static constexpr SharePlatformType kPlatforms[] = {SharePlatformTypeSina, SharePlatformTypeQzone,
                                                     SharePlatformTypeQQ, SharePlatformTypeWechatSession,
                                                     SharePlatformTypeWechatTimeline};
  // Indexed directly by the enum value, so the five platforms must have values from 0 to 4.
  RecordingShareChannel channels[5];
};
