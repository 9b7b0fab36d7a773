#pragma once

#include "App/Shell/ScreenPlaceholder.h"
#include "CoreLib/Models/TopicTypeEnum.h"

#include <functional>
#include <memory>

class Topic;

// The topic picker the composers present: lists and searches the topics of one type; a tapped
// topic goes to the opener's block and the picker closes itself.
// Placeholder until the screen is built: keep the members below, the composers set them.
class TopicTitleListViewController : public ScreenPlaceholder {
  Q_OBJECT
 public:
  using SelectTopicActionBlock = std::function<void(const std::shared_ptr<Topic>& topic)>;

  explicit TopicTitleListViewController(QObject* parent = nullptr)
      : ScreenPlaceholder(QStringLiteral("TopicTitleListActivity"), parent) {}

  TopicTypeEnum topicTypeEnum() const { return topicTypeEnum_; }
  void setTopicTypeEnum(TopicTypeEnum topicTypeEnum) { topicTypeEnum_ = topicTypeEnum; }
  void setSelectTopicActionBlock(SelectTopicActionBlock block) { selectTopicActionBlock_ = std::move(block); }

  // What a tap on a topic of the list or of the search results does.
  void selectTopic(const std::shared_ptr<Topic>& topic) {
    if (selectTopicActionBlock_) selectTopicActionBlock_(topic);
    dismissViewControllerAnimated(true);
  }

 private:
  TopicTypeEnum topicTypeEnum_ = TopicTypeEnumAll;
  SelectTopicActionBlock selectTopicActionBlock_;
};
