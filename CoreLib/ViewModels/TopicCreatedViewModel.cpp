/*
 * Checks and sends the form for a new topic. Name and intro are measured by their stripped text,
 * and the create command is enabled by the same signal that commitButtonEnabledSignal() offers to
 * others, so both follow one rule.
 */
#include "CoreLib/ViewModels/TopicCreatedViewModel.h"

#include "CoreLib/DomainBeans/Content/CreateTopicNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/CreateTopicNetRespondBean.h"
#include "CoreLib/SimpleNetworkEngine/OwnedNetRequest.h"
#include "CoreLib/Utils/StringHelper.h"
#include "CoreLib/Utils/isEmpty.h"
#include "Platform/Runtime/CombineLatest.h"

// Just the plain space and the line feed go, inside the text as well as at its ends; a tab or a
// full-width space stays and counts towards the length.
QString TopicCreatedViewModel::strippedText(const QString& text) {
  QString stripped = text;
  stripped.remove(QLatin1Char(' '));
  stripped.remove(QLatin1Char('\n'));
  return stripped;
}

bool TopicCreatedViewModel::isAcceptableText(const QString& text) {
  const QString stripped = strippedText(text);
  return !isEmpty::isEmpty(stripped) && stripped.length() >= kMinimumLength;
}

// Stripping comes first so that removed characters use up none of maxLength: "a b c" is cut as the
// three characters "abc", not as five.
QString TopicCreatedViewModel::cleanedInput(const QString& text, int maxLength) {
  return Helper::cutToLength(strippedText(text), maxLength);
}

TopicCreatedViewModel::TopicCreatedViewModel(QObject* parent)
    : QObject(parent), cancelRequestTopicCreatedCommand_([this](const int&) {
        cancelled_.sendNext(0);
        return Signal<int, NoError>::empty();
      }) {
  requestTopicCreatedCommand_ = std::make_unique<CreateCommand>([this](const int&) {
    // The fields are read when the command runs, so the request carries the form as it is at that
    // moment.
    auto bean = std::make_shared<CreateTopicNetRequestBean>(topicIconID(), topicName(), topicIntro(), topicType_);
    return OwnedNetRequest::signalFor(this, std::move(bean)).takeUntil(cancelled_.asSignal());
  });
  requestTopicCreatedCommand_->setEnabledSignal(commitButtonEnabledSignal());
}

Signal<bool, NoError> TopicCreatedViewModel::commitButtonEnabledSignal() const {
  const auto hasIcon = topicIconID_.signal().map([](const QString& id) { return !isEmpty::isEmpty(id); });
  const auto hasName = topicName_.signal().map([](const QString& name) { return isAcceptableText(name); });
  const auto hasIntro = topicIntro_.signal().map([](const QString& intro) { return isAcceptableText(intro); });
  // combineLatest gives its first value once all three inputs have given one, then a new one
  // whenever any of them changes.
  return combineLatest(hasIcon, hasName, hasIntro).map([](const std::tuple<bool, bool, bool>& all) {
    return std::get<0>(all) && std::get<1>(all) && std::get<2>(all);
  });
}
