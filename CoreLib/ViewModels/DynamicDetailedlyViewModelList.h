#pragma once

#include "CoreLib/Models/Posts.h"
#include "CoreLib/ViewModels/DynamicDetailedlyViewModel.h"

#include <QList>

#include <memory>
#include <vector>

// The rows of one feed over its list of posts, each row made when it is first asked for. A feed
// wraps every cached post (thousands at start) but shows a screenful, so a row that is never shown
// costs nothing. Copies of the list share their rows: the same index answers the same row object
// whichever copy is asked. A row's time text reads as of the wrapping, whenever the row is made; its
// other copied fields are those of the post at the row's making. Main thread only.
class DynamicDetailedlyViewModelList {
 public:
  using Row = std::shared_ptr<DynamicDetailedlyViewModel>;

  DynamicDetailedlyViewModelList() = default;
  // A type that names no feed gives no rows at all (as toViewModelsFromDataModles).
  DynamicDetailedlyViewModelList(QList<std::shared_ptr<Posts>> posts, int dynamicType);

  qsizetype size() const { return state_ ? qsizetype(state_->rows.size()) : 0; }
  bool isEmpty() const { return size() == 0; }
  // The row at `index`, made now if it is the first ask; null out of range.
  Row at(qsizetype index) const;
  // The post of the row at `index`, without making the row (a table asks every row's height); null
  // out of range.
  std::shared_ptr<Posts> postAt(qsizetype index) const;
  Row first() const { return at(0); }
  Row last() const { return at(size() - 1); }
  // How many rows have been made so far.
  qsizetype madeCount() const;
  // The feed the rows belong to (DynamicTypeEnum); the star's for an empty list.
  int dynamicType() const { return state_ ? state_->dynamicType : DynamicTypeEnumStar; }

  // Walks the rows in order, making each as it is reached.
  class const_iterator {
   public:
    const_iterator(const DynamicDetailedlyViewModelList* list, qsizetype index) : list_(list), index_(index) {}
    Row operator*() const { return list_->at(index_); }
    const_iterator& operator++() {
      ++index_;
      return *this;
    }
    bool operator!=(const const_iterator& other) const { return index_ != other.index_; }

   private:
    const DynamicDetailedlyViewModelList* list_;
    qsizetype index_;
  };
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, size()); }

 private:
  struct State {
    QList<std::shared_ptr<Posts>> posts;
    DynamicTypeEnum dynamicType = DynamicTypeEnumStar;
    qint64 wrappedAtMs = 0;
    std::vector<Row> rows;
  };
  std::shared_ptr<State> state_;
};
